// A pop-up window's screen image: its cells row by row, two bytes a cell (character, then
// attribute), laid out as the area operations of screen_areas.h copy them. Showing a pop-up is one
// swap of its image with the screen area under the window; the same swap hides it again and gives
// the screen back, the image then holding what the window showed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace tb {

struct ScreenImage {
  int Columns = 0;
  int Rows = 0;
  std::vector<uint8_t> Cells;  // Columns x Rows cells
};

// An image of blanks in attribute 7 (columns and rows below 0 count as 0).
ScreenImage MakeScreenImage(int columns, int rows);

// Sets the characters of image row `row` from readable text (box-drawing characters written as
// they look), turned into the screen's character set and cut or blank-padded to the width. A row
// outside the image is ignored.
void SetImageRow(ScreenImage& image, int row, std::string_view text);

// The character or attribute of a cell; outside the image 0.
uint8_t ImageCharacter(const ScreenImage& image, int column, int row);
uint8_t ImageAttribute(const ScreenImage& image, int column, int row);

// Gives every cell the attribute that attributeOf(column, row, character) returns.
template <typename AttributeOf>
void ColourImage(ScreenImage& image, AttributeOf attributeOf) {
  for (int row = 0; row < image.Rows; ++row) {
    for (int column = 0; column < image.Columns; ++column) {
      const size_t at = (static_cast<size_t>(row) * image.Columns + column) * 2;
      image.Cells[at + 1] = attributeOf(column, row, image.Cells[at]);
    }
  }
}

// True for a cell of the image's outer frame: the first or last row or column.
bool IsFrameCell(const ScreenImage& image, int column, int row);

// Prepares the area of `window` (framed: grown by one cell on every side) and swaps the image
// with it: shows the image when it is hidden, hides it when it is shown.
void SwapImage(ScreenImage& image, int16_t window, bool framed);

}  // namespace tb
