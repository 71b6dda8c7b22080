#pragma once

#include "LevelCheck.h"
#include "Solver.h"

#include "brenvik/levelio/LevelJson.h"
#include "brenvik/levelio/PuzzleCode.h"
#include "brenvik/ponds/PondGenerator.h"
#include "brenvik/ponds/PondRecipe.h"
#include "brenvik/rules/Puzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace PondCheck {

// Everything a generated pond promises: it passes the shipped levels' check, its fewest lies in
// its difficulty's band, it needs that difficulty's own piece, its puzzle code gives it back,
// and the solver's moves win it when played through the game's puzzle.
inline void ExpectSound(const Brenvik::PondMade& made, const Brenvik::PondRecipe& recipe, const std::string& name) {
    using namespace Brenvik;
    const LevelData& level = made.level;
    const auto report = Levels::LevelCheck::Check(LevelJson::Write(level), name, std::nullopt);
    EXPECT_TRUE(report.passed) << report.line;
    EXPECT_GE(level.MaxMoves, recipe.fewestLow) << name;
    EXPECT_LE(level.MaxMoves, recipe.fewestHigh) << name;
    EXPECT_TRUE(std::any_of(level.Pawns.begin(), level.Pawns.end(), [&](const PawnData& p) { return p.Type == recipe.feature; }))
        << name << " lacks its difficulty's piece";
    EXPECT_EQ(PuzzleCode::Decode(PuzzleCode::Encode(level)).level, level) << name;
    // The piece matters: with it turned into plain pads the fewest is another.
    LevelData without = level;
    for (PawnData& p : without.Pawns) {
        p.Type = p.Type == recipe.feature ? PawnType::Normal : p.Type;
    }
    const auto plain = Levels::Solver::Solve(without, {level.MaxMoves, 1'000'000});
    EXPECT_FALSE(plain.outcome == Levels::SolveResult::Outcome::Solved && static_cast<int>(plain.moves.size()) == level.MaxMoves)
        << name << " plays the same without its difficulty's piece";
    if (!report.solution) {
        return;
    }
    Puzzle puzzle = Puzzle::FromLevel(level);
    for (const PlayerMove& move : report.solution->moves) {
        ASSERT_NE(puzzle.Apply(move), nullptr) << name;
    }
    EXPECT_TRUE(puzzle.Won()) << name;
    EXPECT_EQ(static_cast<int>(puzzle.MovesMade()), level.MaxMoves) << name;
}

// FNV-1a, to pin many generated levels in one number.
inline std::uint64_t Hash(const std::string& text, std::uint64_t hash = 0xCBF29CE484222325ull) {
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    }
    return hash;
}

} // namespace PondCheck
