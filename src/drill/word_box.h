#pragma once

// The drill's word box, where the learner reads the gapped word: the main
// window is built to it, and the teachers' tool measures every list word
// against it.
namespace drill {

// The density the windows are designed at; the box scales from it.
constexpr int WordBoxDpi = 120;
// Its width in pixels, and the character height of its bold Times New Roman.
constexpr int WordBoxWidth = 737;
constexpr int WordBoxFontHeight = 100;

}  // namespace drill
