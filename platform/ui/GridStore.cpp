/*
 * Cells hold small numbers instead of values, in one array per column that is allocated on its
 * first write, with 0 for nothing. A write turns its value into a number, by a hash table for
 * texts, a linear search for looks and the pixmap's cache key for pictures; a read follows the
 * number back. A column's array is either empty or exactly rows_ long, so a row inside the grid
 * can index it directly. The counts of filled cells and picture cells must follow every write,
 * because they decide when storage is rebuilt or freed.
 */
#include "platform/ui/GridStore.h"

#include <algorithm>

namespace platform {

namespace {

std::size_t HashOf(std::string_view text) { return std::hash<std::string_view>{}(text); }

template <class T>
std::size_t CapacityBytes(const std::vector<T>& v) {
    return v.capacity() * sizeof(T);
}

}  // namespace

// Returns the text's id, or 0 when the probe reaches a free slot first. The loop has no other end,
// so the table must always keep a free slot. The mask works as a remainder because the size is a
// power of two: 64, then doubled.
std::uint32_t TextPool::Find(std::string_view text, std::size_t hash) const {
    if (slots_.empty()) return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint32_t id = slots_[i];
        if (id == 0 || Text(id) == text) return id;
    }
}

// Only the slots are rebuilt. Ids come from the order of spans_, so numbers already stored in
// cells stay valid.
void TextPool::Grow() {
    std::vector<std::uint32_t> table(std::max<std::size_t>(64, slots_.size() * 2), 0);
    const std::size_t mask = table.size() - 1;
    for (std::uint32_t id = 1; id <= spans_.size(); ++id) {
        std::size_t i = HashOf(Text(id)) & mask;
        while (table[i] != 0) i = (i + 1) & mask;
        table[i] = id;
    }
    slots_.swap(table);
}

std::uint32_t TextPool::Intern(std::string_view text) {
    if (text.empty()) return 0;
    const std::size_t hash = HashOf(text);
    if (const std::uint32_t id = Find(text, hash)) return id;
    // Kept at most half full, so a probe ends soon.
    if ((spans_.size() + 1) * 2 > slots_.size()) Grow();
    // The offset is taken before the append, so it marks where the new text starts.
    spans_.emplace_back(std::uint32_t(chars_.size()), std::uint32_t(text.size()));
    chars_.append(text);
    const auto id = std::uint32_t(spans_.size());
    // Taken after Grow, which may have changed the size: the 33rd text needs 66 slots, so a table
    // of 64 becomes 128 and its positions differ.
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = id;
    return id;
}

std::size_t TextPool::Bytes() const { return chars_.capacity() + CapacityBytes(spans_) + CapacityBytes(slots_); }

void TextPool::Clear() {
    chars_.clear();
    chars_.shrink_to_fit();
    spans_.clear();
    spans_.shrink_to_fit();
    slots_.clear();
    slots_.shrink_to_fit();
}

// A negative count is taken as 0. Cells about to be cut are subtracted from the counts before the
// arrays are resized, while they can still be read.
void GridStore::SetRowCount(int rows) {
    Touched();
    rows = std::max(rows, 0);
    const int rows_before = rows_;
    if (rows < rows_) {
        for (const auto& column : texts_)
            if (!column.empty())
                filled_ -= std::size_t(std::count_if(column.begin() + rows, column.end(), [](auto id) { return id != 0; }));
        for (const auto& column : pictures_)
            if (!column.empty())
                pictureCells_ -=
                    std::size_t(std::count_if(column.begin() + rows, column.end(), [](auto id) { return id != 0; }));
    }
    rows_ = rows;
    // Grown to the rows asked, not to double: a list that grows as its rows
    // come asks in steps of its own, and a doubled array per column would
    // hold as much again empty.
    auto ajustar = [rows](std::vector<std::uint32_t>& column) {
        if (column.empty()) return;
        if (std::size_t(rows) > column.capacity()) column.reserve(std::size_t(rows));
        column.resize(std::size_t(rows));
    };
    for (auto& column : texts_) ajustar(column);
    for (auto& column : looks_) ajustar(column);
    for (auto& column : pictures_) ajustar(column);
    // With no text left, the arrays and the pool can go whole. Looks have no such count, so their
    // table stays.
    if (filled_ == 0) ClearTexts();
    if (pictureCells_ == 0) ClearPictures();
    // A list emptied for a new fill gives back what its rows took.
    if (rows < rows_before) Trim();
}

// The view points into the pool's characters, so it must not be held across a change of texts.
std::string_view GridStore::Text(int col, int row) const {
    if (!Inside(col, row)) return {};
    const auto& column = texts_[std::size_t(col)];
    return column.empty() ? std::string_view() : pool_.Text(column[std::size_t(row)]);
}

void GridStore::SetText(int col, int row, std::string_view text) {
    if (!Inside(col, row)) return;
    Touched();
    auto& column = texts_[std::size_t(col)];
    if (column.empty()) {
        // Clearing a cell in a column without texts allocates nothing.
        if (text.empty()) return;
        column.assign(std::size_t(rows_), 0);
    }
    std::uint32_t& cell = column[std::size_t(row)];
    const std::uint32_t id = pool_.Intern(text);
    // Adds 1, 0 or -1: emptying a filled cell gives 0 - 1, one cell fewer, and replacing one text
    // by another gives 0.
    filled_ += (id != 0) - (cell != 0);
    cell = id;
    CompactWhenStale();
}

void GridStore::ClearTexts() {
    Touched();
    for (auto& column : texts_) std::vector<std::uint32_t>().swap(column);
    filled_ = 0;
    pool_.Clear();
}

// Texts overwritten stay in the pool: once it holds many more texts than
// there are cells with one, it is made anew from the cells.
void GridStore::CompactWhenStale() {
    // With 5000 texts kept, 2000 filled cells cause a rebuild (5000 > 4000) and 3000 do not. A
    // rebuild leaves at most one text per filled cell, so the next one is not due at once.
    if (pool_.Count() <= 4096 || pool_.Count() <= 2 * filled_) return;
    // A second pool is needed because the old one is still being read; it is replaced only when
    // every cell has its new number.
    TextPool fresh;
    for (auto& column : texts_)
        for (auto& id : column)
            if (id != 0) id = fresh.Intern(pool_.Text(id));
    pool_ = std::move(fresh);
}

// The pointer is into a vector, so it holds only until a setter adds a new look.
const CellLookAttr* GridStore::Look(int col, int row) const {
    if (!Inside(col, row)) return nullptr;
    const auto& column = looks_[std::size_t(col)];
    if (column.empty() || column[std::size_t(row)] == 0) return nullptr;
    return &lookTable_[column[std::size_t(row)] - 1];
}

void GridStore::ChangeLook(int col, int row, const std::function<void(CellLookAttr&)>& change) {
    if (!Inside(col, row)) return;
    Touched();
    auto& column = looks_[std::size_t(col)];
    if (column.empty()) column.assign(std::size_t(rows_), 0);
    // The change is made on a copy, since other cells may share the table's entry.
    CellLookAttr look = column[std::size_t(row)] ? lookTable_[column[std::size_t(row)] - 1] : CellLookAttr{};
    change(look);
    // Lists colour many cells alike: a look is kept once.
    auto found = std::find(lookTable_.begin(), lookTable_.end(), look);
    if (found == lookTable_.end()) found = lookTable_.insert(lookTable_.end(), look);
    // Stored one up, as 0 means no look: the table's first entry is written as 1.
    column[std::size_t(row)] = std::uint32_t(found - lookTable_.begin()) + 1;
}

// A brush with no style takes the background away. The cell still refers to a look, with the flag
// off, so readers must test the flags as well as the pointer.
void GridStore::SetBackground(int col, int row, const QBrush& brush) {
    ChangeLook(col, row, [&](CellLookAttr& l) {
        l.hasBackground = brush.style() != Qt::NoBrush;
        l.background = l.hasBackground ? brush : QBrush();
    });
}

// An invalid colour takes the cell's own colour away.
void GridStore::SetFontColor(int col, int row, const QColor& color) {
    ChangeLook(col, row, [&](CellLookAttr& l) {
        l.hasFontColor = color.isValid();
        l.fontColor = color;
    });
}

void GridStore::SetFont(int col, int row, const QFont& font) {
    ChangeLook(col, row, [&](CellLookAttr& l) {
        l.hasFont = true;
        l.font = font;
    });
}

const QPixmap* GridStore::Picture(int col, int row) const {
    if (!Inside(col, row)) return nullptr;
    const auto& column = pictures_[std::size_t(col)];
    if (column.empty() || column[std::size_t(row)] == 0) return nullptr;
    return &pictureTable_[column[std::size_t(row)] - 1];
}

// The keys must go with the table, because they map to positions in it.
void GridStore::ClearPictures() {
    for (auto& column : pictures_) std::vector<std::uint32_t>().swap(column);
    pictureTable_.clear();
    pictureByKey_.clear();
    pictureCells_ = 0;
}

void GridStore::SetPicture(int col, int row, const QPixmap& picture) {
    if (!Inside(col, row)) return;
    Touched();
    // A null picture means removal, so no cell ever refers to one.
    if (picture.isNull()) return RemovePicture(col, row);
    auto& column = pictures_[std::size_t(col)];
    if (column.empty()) column.assign(std::size_t(rows_), 0);
    // The same picture (a shared copy of it) is kept once.
    auto [it, nueva] = pictureByKey_.try_emplace(picture.cacheKey(), std::uint32_t(pictureTable_.size()));
    // The number given to a new key was the table's size before this push, which is the position
    // the picture now takes.
    if (nueva) pictureTable_.push_back(picture);
    std::uint32_t& cell = column[std::size_t(row)];
    // Replacing a picture does not raise the count. The replaced one stays in the table until no
    // cell has a picture.
    pictureCells_ += cell == 0;
    cell = it->second + 1;
}

void GridStore::RemovePicture(int col, int row) {
    if (!Inside(col, row)) return;
    auto& column = pictures_[std::size_t(col)];
    if (column.empty() || column[std::size_t(row)] == 0) return;
    Touched();
    column[std::size_t(row)] = 0;
    if (--pictureCells_ == 0) ClearPictures();
}

// The outer loop stops once pictureCells_ have been found, so a count that is too low would lose
// pictures from the result.
std::vector<std::pair<int, int>> GridStore::PictureCells() const {
    std::vector<std::pair<int, int>> cells;
    cells.reserve(pictureCells_);
    for (int row = 0; row < rows_ && cells.size() < pictureCells_; ++row)
        for (std::size_t col = 0; col < pictures_.size(); ++col)
            if (!pictures_[col].empty() && pictures_[col][std::size_t(row)] != 0) cells.emplace_back(row, int(col));
    return cells;
}

// The pixmaps, their table and the key map are not counted.
std::size_t GridStore::Bytes() const {
    std::size_t bytes = pool_.Bytes() + CapacityBytes(texts_) + CapacityBytes(looks_) + CapacityBytes(lookTable_) +
                        CapacityBytes(pictures_);
    for (const auto& column : texts_) bytes += CapacityBytes(column);
    for (const auto& column : looks_) bytes += CapacityBytes(column);
    for (const auto& column : pictures_) bytes += CapacityBytes(column);
    return bytes;
}

// A slack of up to a quarter is left, to spare a reallocation: with 100 rows, a capacity of 125
// stays and 126 is shrunk.
void GridStore::Trim() {
    for (auto& column : texts_)
        if (column.capacity() > column.size() + column.size() / 4) column.shrink_to_fit();
    for (auto& column : looks_)
        if (column.capacity() > column.size() + column.size() / 4) column.shrink_to_fit();
    for (auto& column : pictures_)
        if (column.capacity() > column.size() + column.size() / 4) column.shrink_to_fit();
}

}  // namespace platform
