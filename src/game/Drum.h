#pragma once
// A drum: a ring of 40 slats (DrumColorPart) turned so one slat at a time faces the player,
// guarded by one variant of plank rings. Each painted slat turns the ring by 9 degrees; the
// fortieth fills the drum; a super ball blows the ring apart.

#include <memory>
#include <vector>

#include "game/BlackDrumConfig.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/MathTypes.h"
#include "platform/engine/WeakHandle.h"

class LevelSystem;

class Drum : public Engine::Behaviour {
public:
    static constexpr int SLATS = 40;
    static constexpr int MAX_VARIANT = 10;

    // The difficulty of one drum's plank rings; DiffVariant -1 marks the ringless bonus drum.
    struct BlockDiffucity {
        int DiffVariant = 0;
        float DiffSpeed = 0.0f;
        float DiffMinChangeDirectionTimeRate = 0.0f;
        float DiffMaxChangeDirectionTimeRate = 0.0f;
        BlockDiffucity() = default;
        BlockDiffucity(int variant, float speed, float minRate, float maxRate)
            : DiffVariant(variant),
              DiffSpeed(speed),
              DiffMinChangeDirectionTimeRate(minRate),
              DiffMaxChangeDirectionTimeRate(maxRate) {}
    };

    std::shared_ptr<BlackDrumConfig> BlackDrumConf;
    Engine::Transform* ColorDrum = nullptr;
    std::vector<Engine::GameObject*> Drums;  // the slats, in child order
    std::vector<Engine::GameObject*> BlockDiffucityObjects;
    Engine::Vector3 ColorEuller{0.0f};
    Engine::WeakHandle<::LevelSystem> LevelSystem;
    int paintedCount = 0;
    BlockDiffucity diffucity;
    bool drumAreOpening = false;
    bool endedPrepareAnimation = false;

    void InitColorDrum(const BlockDiffucity& diff);
    void InitAnimation();
    void OnColorFill();
    void OnSuperBallShotToDrum();
    void DropBlackPlanks();
    // The variant InitAnimation shows: clamped to 0..10 and below the number of variants.
    int ShownVariant() const;
    bool Filled() const { return filledReported_; }

    void Start() override;
    void Update() override;

private:
    Engine::Routine AnimateOpening();
    Engine::Routine SuperBallEffect();
    void ReportFilled();

    bool filledReported_ = false;
    bool blown_ = false;
};
