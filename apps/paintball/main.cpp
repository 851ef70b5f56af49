// paintball: for now a headless engine sample. It builds a small scene of spinning drums and
// a routine that reports on them, runs the frame loop and exits after a number of frames.

#include <CLI/CLI.hpp>

#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runner.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/StartupHooks.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

// Turns its object about the Y axis at a steady rate of game time.
class Spinner : public Engine::Behaviour {
public:
    explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}
    void Update() override { Transform()->Rotate({0.0f, speed_ * Engine::Time::DeltaTime(), 0.0f}); }

private:
    float speed_;
};

// Writes the drums' angles once per second of game time.
class Reporter : public Engine::Behaviour {
public:
    void Start() override { StartRoutine(Report()); }

private:
    Engine::Routine Report() {
        for (;;) {
            co_await Engine::WaitForSeconds{1.0f};
            std::string line = "t=" + std::to_string(Engine::Time::Time()).substr(0, 4) + "s frame " +
                               std::to_string(Engine::Time::FrameCount()) + ":";
            for (Engine::GameObject* drum : GameObject()->Children())
                line += " " + drum->Name() + "=" +
                        std::to_string(static_cast<int>(drum->Transform()->LocalEulerAngles().y)) + "deg";
            Engine::Log::Message(line);
        }
    }
};

void BuildSample(Engine::Scene& scene) {
    Engine::GameObject* drums = scene.CreateObject("Drums");
    drums->AddComponent<Reporter>();
    const float speeds[] = {45.0f, 90.0f, 180.0f};
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* drum = Engine::GameObject::Create("Drum" + std::to_string(i + 1), drums);
        drum->Transform()->SetLocalPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        drum->AddComponent<Spinner>(speeds[i]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"paintball: the paint-ball drum game (currently a headless engine sample)"};
    bool headless = false;
    bool fast = false;
    int frames = -1;
    app.add_flag("--headless", headless, "Run without a window");
    app.add_option("--frames", frames, "Frames to run before exiting (default 300 when headless)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--fast", fast, "Run frames back to back on a manual clock of 1/60 s");
    CLI11_PARSE(app, argc, argv);

    if (!headless) Engine::Log::Warning("paintball: windowed mode is not built yet; running headless");
    if (frames < 0) frames = 300;

    Engine::StartupHooks::Add("Sample.Announce", [] { Engine::Log::Message("paintball: starting up"); });
    Engine::SceneManager::RegisterBuilder("Sample", BuildSample);
    Engine::Time::SetTargetFrameRate(60);

    Engine::RunnerOptions options;
    options.clock = fast ? Engine::ClockMode::Manual : Engine::ClockMode::Real;
    options.firstScene = "Sample";
    Engine::Runner runner(options);
    int ran = runner.RunFrames(frames);
    runner.Shutdown();
    Engine::Log::Message("paintball: ran " + std::to_string(ran) + " frames, " +
                         std::to_string(Engine::Time::Time()).substr(0, 5) + " s of game time");
    return 0;
}
