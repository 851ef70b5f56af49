#pragma once
// The game's level controller: chooses and lays out each level (road pieces and drums along
// +z), sets the drums' difficulty from the level number or the challenge day, and runs the
// level: score and multiplier, near misses and the super shot, the move from drum to drum,
// the win with its rewards, the fail with its one continue, the restart and the next level.
//
// Everything a level starts (its routines, pending ad answers) ends with it: a torn-down
// level's late win or fail never reaches the next one.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "game/ColorPaletteConfig.h"
#include "game/Drum.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/render/Material.h"

class PlayerSystem;
class UISystem;

// The number of drums of a level.
struct Level {
    int Parts = 2;
    Level() = default;
    explicit Level(int parts) : Parts(parts) {}
};

class LevelSystem : public Engine::Behaviour {
public:
    enum class LevelTypes : int32_t { Normal = 0, Challenge = 1, Bonus = 2 };
    enum class LevelState : int32_t { Playing = 0, Win = 1, Fail = 2 };
    using Template = std::function<Engine::GameObject*(Engine::GameObject* parent)>;
    using Difficulty = std::array<Drum::BlockDiffucity, 3>;

    // ---- scene data ----
    PlayerSystem* Player = nullptr;
    Template LevelPart;        // one road piece
    Template ColorCirclePart;  // one drum (its Drum component holds the ring variants)
    int DrumVariantCount = 11;
    float PlayerPositionOffset = 6.0f;
    UISystem* UI = nullptr;
    std::shared_ptr<ColorPaletteConfig> NormalColorPallete;
    std::shared_ptr<ColorPaletteConfig> BonusLevelPalette;
    Template WinEffectSource;  // may be empty
    std::shared_ptr<Engine::Render::Material> OutsidePipeMaterial;
    std::shared_ptr<ColorPaletteConfig> OutsidePalette;

    // ---- run-time state ----
    LevelState CurrentLevelState = LevelState::Playing;
    int LevelIndex = 1;
    std::vector<Engine::GameObject*> Drums;
    LevelTypes LevelType = LevelTypes::Normal;
    Engine::Vector3 currentPos{0.0f};
    Level CurrentLevel;
    int partIndex = 0;
    int currentScore = 0;
    float scoreMult = 1.0f;
    float nearMiss = 0.0f;
    bool canContinue = true;
    std::deque<Engine::GameObject*> trash;
    Difficulty blackDiffucity{};

    static LevelSystem* Instance() { return instance_.Get(); }

    // ---- the formulas (pure, for any number of ring variants) ----
    static Difficulty NormalDifficulty(float lvl, float diffucityMultiplayer, int variants);
    static Difficulty ChallengeDifficulty(int day, int variants);
    // Index into the pipe palette before the remainder by its size.
    static int NormalPipeIndex(float lvl) { return static_cast<int>(lvl / 5.0f); }
    static int ChallengePipeIndex(int day) { return day / 5; }
    static bool IsBonusLevel(int level) { return (level - 1) % 4 == 3; }
    // What one scored event adds at a level with a multiplier.
    static int ScoreFor(int count, float mult, int levelIndex);

    // ---- building ----
    void PrepareNormalLevel();
    void PrepareBonusLevel();
    void PrepareChallengeLevel();
    void CreateNormalLevel(int level);
    void CreateBonusLevel(int level);
    void CreateChallengeLevel(int day);
    void SetDiffucity(float lvl, float diffucityMultiplayer);
    void SetChallengeDiffucity(int day);
    void SpawnLevelRoad();
    void SpawnDrum(int index);
    void SpawnTextureDrum(int index);

    // ---- play ----
    void AddScore(int count);
    void NearMiss();
    void StartNearMissEffect();
    void PlayerOnShootPos();
    void OnFilledDrum();
    void GameWin();
    void GameFail();
    void Continue();
    void RestartLevel();
    void PlayDailyChallenge();
    void GetX2Gold();
    void CompleteChallenge();
    void CompleteBonusLevel();

    Drum* CurrentDrum() const;
    // Whether the super shot would be accepted now.
    bool CanSuperShot() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine WaitAndPrepare(std::uint64_t level);
    Engine::Routine WinEffect(std::uint64_t level);
    Engine::Routine SlowFail(std::uint64_t level);
    void TearDownLevel();
    void LayOut(int first, int last, bool bonus);
    void SetPipeColor(int index);
    void ChooseFirstLevel();

    std::uint64_t levelGeneration_ = 1;  // grows whenever a level is torn down
    bool x2Pending_ = false;
    float outOfBallsTimer_ = 0.0f;
    static Engine::WeakHandle<LevelSystem> instance_;
};
