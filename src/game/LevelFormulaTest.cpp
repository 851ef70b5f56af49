/*
 * Checks the level formulas as plain static functions, with no scene running: difficulty and pipe
 * for normal levels and challenge days, the bonus rhythm and the score. Expected values stand in
 * tables, and each row is named in the failure message.
 */
#include <gtest/gtest.h>

#include "game/LevelSystem.h"
#include "game/Rotator.h"

namespace {

// One drum's expected values; the single rate stands for both the lowest and the highest
// direction-change rate.
struct DrumRow {
    int variant;
    float speed, rate;
};
// The input is a level number, or a day number when `challenge` is set.
struct FormulaCase {
    const char* name;
    bool challenge;
    int input;
    DrumRow drums[3];
    int pipe;
};

// Eleven ring variants, as the shipped drum has.
const FormulaCase CASES[] = {
    {"level 1", false, 1, {{0, 8.25f, 0.2f}, {0, 9.1575f, 0.25f}, {0, 11.6325f, 0.33333f}}, 0},
    {"level 10", false, 10, {{2, 10.5f, 2.0f}, {2, 11.655f, 2.5f}, {3, 14.805f, 3.33333f}}, 2},
    {"level 29", false, 29, {{7, 15.25f, 5.8f}, {8, 16.9275f, 7.25f}, {9, 21.5025f, 9.66667f}}, 5},
    {"level 30", false, 30, {{2, 15.5f, 6.0f}, {2, 17.205f, 7.5f}, {3, 21.855f, 10.0f}}, 6},
    {"level 200", false, 200, {{11, 50.0f, 40.0f}, {11, 55.5f, 50.0f}, {11, 70.5f, 66.6667f}}, 40},
    {"challenge day 1", true, 1, {{1, 8.0f, 0.0f}, {1, 8.88f, 0.0f}, {1, 11.28f, 0.0f}}, 0},
    {"challenge day 7", true, 7, {{0, 8.0f, 1.0f}, {0, 8.88f, 1.0f}, {0, 11.28f, 2.0f}}, 1},
    {"challenge day 9", true, 9, {{2, 8.0f, 1.0f}, {2, 8.88f, 2.0f}, {2, 11.28f, 3.0f}}, 1},
    {"challenge day 10", true, 10, {{3, 11.25f, 2.0f}, {3, 12.4875f, 2.0f}, {4, 15.8625f, 3.0f}}, 2},
};

TEST(LevelFormulaTest, DifficultyOfNormalLevelsAndChallengeDaysFollowsTheTable) {
    for (const FormulaCase& c : CASES) {
        SCOPED_TRACE(c.name);
        const LevelSystem::Difficulty d =
            c.challenge ? LevelSystem::ChallengeDifficulty(c.input, 11)
                        : LevelSystem::NormalDifficulty(static_cast<float>(c.input), 1.0f, 11);
        for (int k = 0; k < 3; ++k) {
            // Levels 29 and 30 stand on either side of a drop: the first drum's variant falls from
            // 7 to 2 while its speed still rises.
            EXPECT_EQ(d[k].DiffVariant, c.drums[k].variant) << "drum " << k;
            // In each row the second and third drums run at 1.11 and 1.41 times the first: level
            // 10 gives 10.5, 11.655 and 14.805.
            EXPECT_NEAR(d[k].DiffSpeed, c.drums[k].speed, 1e-4f) << "drum " << k;
            // The normal rows divide the level by 5, 4 and 3: level 30 gives 6, 7.5 and 10.
            EXPECT_NEAR(d[k].DiffMinChangeDirectionTimeRate, c.drums[k].rate, 1e-4f) << "drum " << k;
            EXPECT_EQ(d[k].DiffMinChangeDirectionTimeRate, d[k].DiffMaxChangeDirectionTimeRate);
        }
        EXPECT_EQ(c.challenge ? LevelSystem::ChallengePipeIndex(c.input)
                              : LevelSystem::NormalPipeIndex(static_cast<float>(c.input)),
                  c.pipe);
    }
}

// With eleven variants level 29 gives 7, 8 and 9; with four, each drum gets 4, so the count itself
// is a valid variant.
TEST(LevelFormulaTest, FewerVariantsCapTheVariantAtTheirCount) {
    const LevelSystem::Difficulty d = LevelSystem::NormalDifficulty(29.0f, 1.0f, 4);
    for (const auto& drum : d) EXPECT_EQ(drum.DiffVariant, 4);
}

TEST(LevelFormulaTest, BonusLevelsComeEveryFourthLevel) {
    const struct {
        int level;
        bool bonus;
    } rows[] = {{1, false}, {2, false}, {3, false}, {4, true},
                {5, false}, {8, true},  {12, true}, {13, false}};
    for (const auto& row : rows) EXPECT_EQ(LevelSystem::IsBonusLevel(row.level), row.bonus) << row.level;
}

TEST(LevelFormulaTest, ScoreGrowsWithTheLevelThirdsAndTheMultiplier) {
    const struct {
        int count;
        float mult;
        int level;
        int score;
    } rows[] = {{1, 1.0f, 1, 1}, {1, 1.0f, 2, 1},   {1, 1.0f, 3, 2},    {1, 1.3f, 5, 2},
                {1, 1.0f, 6, 3}, {25, 1.0f, 1, 25}, {25, 1.5f, 9, 150}, {0, 2.0f, 9, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(LevelSystem::ScoreFor(row.count, row.mult, row.level), row.score)
            << row.count << " x " << row.mult << " at level " << row.level;
}

}  // namespace
