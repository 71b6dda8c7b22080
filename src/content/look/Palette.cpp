/*
 * Holds one complete set of colours for each hour and hands them out by difficulty. Morning fills
 * in the full set; the other hours start as copies of it and replace only what differs, so a
 * colour they don't mention is Morning's. The sets are built together on the first request and
 * shared by reference afterwards. A difficulty outside the range gets the nearest set instead of
 * failing.
 */
#include "content/look/Palette.h"

#include <algorithm>
#include <array>

namespace Content {

namespace {

using Engine::Color;

// The special pads keep one look through the day; only the light of the hour changes them.
void SpecialPads(Palette& p) {
    p.lockStone = Color::Hex(0xA3ABAE);
    p.lockDark = Color::Hex(0x3E474C);
    p.linkGold = Color::Hex(0xF2C14E);
    p.chainIron = Color::Hex(0xC9D3DC);
    p.nestTwig = Color::Hex(0xB08352);
    p.nestDark = Color::Hex(0x5E3F22);
    p.egg = Color::Hex(0xF6F0DE);
}

// Pale hexagons that only hint at the grid; the selected centre and the finish stand out.
void Tiles(Palette& p, Color selected, Color finish) {
    // Plain and blocked tiles look the same at every hour, so callers pass only the two colours
    // that vary. Plain is white at a tenth of full opacity, which lets the water show through.
    p.tilePlain = Color(1.0f, 1.0f, 1.0f, 0.10f);
    p.tileSelected = selected;
    p.tileFinish = finish;
    p.tileBlocked = Color::Hex(0xFF3B30, 0.85f);
}

// The base for the other four hours. Changing a value here also changes every hour that doesn't
// override it: a new wood colour would reach noon, afternoon and dusk, but not night, which sets
// its own.
Palette Morning() {
    Palette p;
    p.hour = "morning";
    p.waterTop = Color::Hex(0x6CC3BC);
    p.waterDeep = Color::Hex(0x1C5E6B);
    p.waterShine = Color::Hex(0xE8FFF6, 0.16f);
    p.ripple = Color(1.0f, 1.0f, 1.0f, 0.30f);
    p.padShadow = Color::Hex(0x0B3338, 0.38f);
    p.padDark = Color::Hex(0x3D8B3D);
    p.padLight = Color::Hex(0x94CC5C);
    p.padRim = Color::Hex(0x2A6A2E);
    p.padVein = Color::Hex(0xD2F08C, 0.55f);
    Tiles(p, Color::Hex(0xFFF7D1, 0.62f), Color::Hex(0xFFE27A, 0.45f));
    p.finishGlow = Color::Hex(0xFFF0A8);
    // The accents are written as byte values over 255 because this constructor takes channels from
    // 0 to 1; 149 becomes about 0.58.
    p.accent = Color(149.0f / 255.0f, 188.0f / 255.0f, 69.0f / 255.0f);
    p.skyLight = Color(1.0f, 0.99f, 0.96f);
    p.reed = Color::Hex(0x5E9440);
    p.reedHead = Color::Hex(0x7B4F2C);
    p.stone = Color::Hex(0x9AA59F);
    p.stoneDark = Color::Hex(0x5C6964);
    p.wood = Color::Hex(0x8E6541);
    p.woodDark = Color::Hex(0x573A22);
    p.petal = Color::Hex(0xF9C8DA);
    p.petalHeart = Color::Hex(0xFFD84A);
    p.bank = Color::Hex(0x4F7F3B);
    p.creature = Color::Hex(0x72C244);
    p.creatureBelly = Color::Hex(0xCBE98C);
    p.creatureMark = Color::Hex(0x37702A);
    p.eye = Color::Hex(0xF7D64A);
    p.dragonfly = Color::Hex(0x2E9BE6);
    p.dragonflyTail = Color::Hex(0x1C5EB0);
    p.wing = Color::Hex(0xE6F7FF, 0.42f);
    // The only call to this helper. The other hours get these colours through their copy of
    // Morning.
    SpecialPads(p);
    return p;
}

Palette Noon() {
    // The copy has to come first, since it overwrites the whole palette, including the hour's
    // name, which must then be set again.
    Palette p = Morning();
    p.hour = "noon";
    p.waterTop = Color::Hex(0x52CBC8);
    p.waterDeep = Color::Hex(0x0F7587);
    p.waterShine = Color::Hex(0xFFFFFF, 0.20f);
    p.padDark = Color::Hex(0x3A9440);
    p.padLight = Color::Hex(0x9BD865);
    // Sets all four tile colours again, though only the selected and finish ones end up different
    // from Morning's.
    Tiles(p, Color::Hex(0xFFF4C2, 0.62f), Color::Hex(0xFFD54A, 0.45f));
    p.accent = Color(254.0f / 255.0f, 193.0f / 255.0f, 13.0f / 255.0f);
    p.skyLight = Color(1.0f, 1.0f, 1.0f);
    p.petal = Color::Hex(0xFFFFFF);
    p.petalHeart = Color::Hex(0xFFC531);
    p.creature = Color::Hex(0xF28A2E);
    p.creatureBelly = Color::Hex(0xFFE0B8);
    p.creatureMark = Color::Hex(0xC23C1E);
    p.eye = Color::Hex(0x1E1E24);
    return p;
}

// Overrides the same fields as Noon, so ripples, pad shadows, rims and veins, reeds, stones, wood
// and the bank stay as in the morning.
Palette Afternoon() {
    Palette p = Morning();
    p.hour = "afternoon";
    p.waterTop = Color::Hex(0x48A9A6);
    p.waterDeep = Color::Hex(0x0E5465);
    p.waterShine = Color::Hex(0xFFF1CC, 0.16f);
    p.padDark = Color::Hex(0x3E8538);
    p.padLight = Color::Hex(0x9CC85A);
    Tiles(p, Color::Hex(0xFFF0C8, 0.62f), Color::Hex(0xFFCF6A, 0.45f));
    p.accent = Color(237.0f / 255.0f, 28.0f / 255.0f, 36.0f / 255.0f);
    p.skyLight = Color(1.0f, 0.95f, 0.86f);
    p.petal = Color::Hex(0xFF9EB5);
    p.petalHeart = Color::Hex(0xFFD14D);
    p.creature = Color::Hex(0x6E8E3C);
    p.creatureBelly = Color::Hex(0xB3BF7A);
    p.creatureMark = Color::Hex(0x3C5522);
    p.eye = Color::Hex(0x1E1E24);
    return p;
}

// Goes further than Noon and Afternoon by also replacing the ripple, the pad's shadow, rim and
// vein, the finish glow, reeds, stones and bank. Wood, dragonfly and wing colours still come from
// Morning.
Palette Dusk() {
    Palette p = Morning();
    p.hour = "dusk";
    p.waterTop = Color::Hex(0x4A6F96);
    p.waterDeep = Color::Hex(0x1A2748);
    p.waterShine = Color::Hex(0xFFB38A, 0.14f);
    p.ripple = Color(1.0f, 0.86f, 0.80f, 0.26f);
    p.padShadow = Color::Hex(0x0B1028, 0.40f);
    p.padDark = Color::Hex(0x2A5E45);
    p.padLight = Color::Hex(0x6E9A5A);
    p.padRim = Color::Hex(0x1B4230);
    p.padVein = Color::Hex(0xC8E49A, 0.45f);
    Tiles(p, Color::Hex(0xFFE6D6, 0.60f), Color::Hex(0xFFB36B, 0.48f));
    p.finishGlow = Color::Hex(0xFFD2A0);
    p.accent = Color(162.0f / 255.0f, 35.0f / 255.0f, 142.0f / 255.0f);
    p.skyLight = Color(1.0f, 0.86f, 0.86f);
    p.reed = Color::Hex(0x3F6E42);
    p.reedHead = Color::Hex(0x5A3522);
    p.stone = Color::Hex(0x8B8A9E);
    p.stoneDark = Color::Hex(0x4E4B62);
    p.petal = Color::Hex(0xF4A6D6);
    p.petalHeart = Color::Hex(0xFFC36B);
    p.bank = Color::Hex(0x33513F);
    p.creature = Color::Hex(0xB9C5D2);
    p.creatureBelly = Color::Hex(0xF0F3F6);
    p.creatureMark = Color::Hex(0x2E3848);
    p.eye = Color::Hex(0xF4C02E);
    return p;
}

// Replaces everything Dusk does, plus the wood and the wing. The dragonfly's body and tail remain
// Morning's, so those two are the same at all five hours.
Palette Night() {
    Palette p = Morning();
    p.hour = "night";
    p.waterTop = Color::Hex(0x234F6E);
    p.waterDeep = Color::Hex(0x08162A);
    p.waterShine = Color::Hex(0xD6E6FF, 0.13f);
    p.ripple = Color(0.82f, 0.90f, 1.0f, 0.24f);
    p.padShadow = Color::Hex(0x02060E, 0.45f);
    p.padDark = Color::Hex(0x275C45);
    p.padLight = Color::Hex(0x5E9A6A);
    p.padRim = Color::Hex(0x173D2E);
    p.padVein = Color::Hex(0xB6E2C2, 0.40f);
    Tiles(p, Color::Hex(0xDDEBFF, 0.58f), Color::Hex(0xBFE0FF, 0.48f));
    p.finishGlow = Color::Hex(0xE4F1FF);
    p.accent = Color(51.0f / 255.0f, 133.0f / 255.0f, 199.0f / 255.0f);
    // The one sky light with red below full strength; blue is its strongest channel.
    p.skyLight = Color(0.74f, 0.80f, 0.98f);
    p.reed = Color::Hex(0x2F5A44);
    p.reedHead = Color::Hex(0x4A3224);
    p.stone = Color::Hex(0x7D8798);
    p.stoneDark = Color::Hex(0x3E4658);
    p.wood = Color::Hex(0x6E5440);
    p.woodDark = Color::Hex(0x3C2C20);
    p.petal = Color::Hex(0xE9E2FF);
    p.petalHeart = Color::Hex(0xFFF1A0);
    p.bank = Color::Hex(0x22392F);
    p.creature = Color::Hex(0x8E7152);
    p.creatureBelly = Color::Hex(0xE0D0AE);
    p.creatureMark = Color::Hex(0x4A3626);
    p.eye = Color::Hex(0xFFC93C);
    p.wing = Color::Hex(0xE6F0FF, 0.38f);
    return p;
}

} // namespace

// Below 0 gives 0 and anything past the end gives Count - 1, so -3 picks the first palette and the
// result is a valid index.
int Palette::Clamp(int difficulty) { return std::clamp(difficulty, 0, Count - 1); }

const Palette& Palette::ForDifficulty(int difficulty) {
    // The order here is the mapping: difficulty 0 is Morning and 4 is Night. Being a static local,
    // the array is filled once, on the first call, and the references handed out stay valid until
    // the program ends.
    static const std::array<Palette, Count> palettes{Morning(), Noon(), Afternoon(), Dusk(), Night()};
    // The clamp comes before the cast, because a negative number turned into an unsigned index
    // would become huge.
    return palettes[static_cast<std::size_t>(Clamp(difficulty))];
}

} // namespace Content
