#pragma once

namespace lists {

// Advance widths of Liberation Serif Bold, whose metrics are those of Times
// New Roman Bold, by Windows-1251 byte, in font units (kGlyphUnitsPerEm to
// the em); 0 where the byte has no character.
extern const int kGlyphUnitsPerEm;
extern const unsigned short kGlyphAdvance[256];

}  // namespace lists
