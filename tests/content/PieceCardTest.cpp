/*
 * Checks which level introduces which piece, and that a save slot is shown the card for that piece
 * only once.
 */
#include "content/flow/PieceCard.h"

#include <gtest/gtest.h>

namespace {

using Content::PieceCard;

// Locks, links, chains and nests come in with the first level of each difficulty after Starter.
TEST(PieceCard, EachNewPieceIsIntroducedOncePerSlot) {
    // A piece of -1 means that the level brings nothing new.
    const struct {
        int level;
        int piece;
    } levels[] = {{0, -1}, {1, -1}, {11, -1}, {12, 0}, {13, -1}, {24, 1}, {36, 2}, {48, 3}, {59, -1}};
    for (const auto& c : levels) {
        EXPECT_EQ(PieceCard::PieceFor(c.level), c.piece) << c.level;
    }
    Vellmar::ComfortSettings settings;
    // One bit mask for each slot, with the piece number as the bit: slot 2 has bits 1 and 3 set,
    // so levels 24 and 48 are no longer due there but level 36, piece 2, still is.
    settings.piecesShown = {1 << 0, 0, (1 << 1) | (1 << 3)};
    EXPECT_FALSE(PieceCard::Due(12, 0, settings)) << "slot 1 has seen the locks";
    EXPECT_TRUE(PieceCard::Due(24, 0, settings));
    EXPECT_TRUE(PieceCard::Due(12, 1, settings)) << "another slot has not";
    EXPECT_FALSE(PieceCard::Due(24, 2, settings));
    EXPECT_TRUE(PieceCard::Due(36, 2, settings));
    EXPECT_FALSE(PieceCard::Due(48, 2, settings));
    EXPECT_FALSE(PieceCard::Due(13, 1, settings)) << "no new piece there";
    EXPECT_FALSE(PieceCard::Due(12, -1, settings)) << "no slot chosen";
}

} // namespace
