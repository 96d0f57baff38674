/*
 * Builds pop-up images in memory and exchanges them with the screen. MakeScreenImage sizes the
 * cell buffer, SetImageRow fills in characters without touching attributes, and SwapImage trades
 * the buffer with a window's area, so calling it twice restores the screen.
 */
#include "tui/screen_image.h"

#include <algorithm>
#include <string>

#include "platform/cp437.h"
#include "tui/screen.h"
#include "tui/screen_areas.h"

namespace tb {
namespace {

bool Inside(const ScreenImage& image, int column, int row) {
  return column >= 0 && column < image.Columns && row >= 0 && row < image.Rows;
}

size_t CellIndex(const ScreenImage& image, int column, int row) {
  return (static_cast<size_t>(row) * image.Columns + column) * 2;
}

}  // namespace

ScreenImage MakeScreenImage(int columns, int rows) {
  ScreenImage image;
  image.Columns = std::max(0, columns);
  image.Rows = std::max(0, rows);
  image.Cells.resize(static_cast<size_t>(image.Columns) * image.Rows * 2);
  for (size_t at = 0; at < image.Cells.size(); at += 2) {
    image.Cells[at] = ' ';
    image.Cells[at + 1] = 7;
  }
  return image;
}

void SetImageRow(ScreenImage& image, int row, std::string_view text) {
  if (row < 0 || row >= image.Rows) return;
  std::string characters = Cp437(text);
  // The resize comes after Cp437, because a box-drawing character takes several bytes in the
  // source text but one byte, and so one cell, here.
  characters.resize(image.Columns, ' ');
  for (int column = 0; column < image.Columns; ++column) {
    image.Cells[CellIndex(image, column, row)] = static_cast<uint8_t>(characters[column]);
  }
}

uint8_t ImageCharacter(const ScreenImage& image, int column, int row) {
  return Inside(image, column, row) ? image.Cells[CellIndex(image, column, row)] : 0;
}

uint8_t ImageAttribute(const ScreenImage& image, int column, int row) {
  return Inside(image, column, row) ? image.Cells[CellIndex(image, column, row) + 1] : 0;
}

bool IsFrameCell(const ScreenImage& image, int column, int row) {
  return row == 0 || row == image.Rows - 1 || column == 0 || column == image.Columns - 1;
}

void SwapImage(ScreenImage& image, int16_t window, bool framed) {
  PrepareArea(window, framed);
  // SwapArea uses up the prepared geometry, so each swap needs its own PrepareArea. An image
  // smaller than the area shows only the cells it has.
  SwapArea(image.Cells);
}

}  // namespace tb
