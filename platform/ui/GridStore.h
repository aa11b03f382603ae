// The cells of a string grid kept compactly: each column that ever held a
// text is one array of text numbers, the texts themselves kept once in a
// pool; looks are numbers into a short table of distinct looks, again one
// array per column that has any, and so are pictures: a list shows the same
// few icons on every row.
#pragma once
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPixmap>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Texts kept once each: a number names a text for as long as the pool
// lives (0 is the empty text).
class TextPool {
public:
    std::uint32_t Intern(std::string_view text);
    std::string_view Text(std::uint32_t id) const {
        if (id == 0 || id > spans_.size()) return {};
        const auto& s = spans_[id - 1];
        return std::string_view(chars_).substr(s.first, s.second);
    }
    std::size_t Count() const { return spans_.size(); }
    std::size_t Bytes() const;
    void Clear();

private:
    std::uint32_t Find(std::string_view text, std::size_t hash) const;
    void Grow();
    std::string chars_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> spans_;  // id - 1 -> (offset, length)
    std::vector<std::uint32_t> slots_;                            // open addressing by hash: ids, 0 free
};

// A cell's own looks; a look left unset is the grid's.
struct CellLookAttr {
    bool hasBackground = false, hasFontColor = false, hasFont = false;
    QBrush background;
    QColor fontColor;
    QFont font;
    bool operator==(const CellLookAttr& o) const {
        return hasBackground == o.hasBackground && hasFontColor == o.hasFontColor && hasFont == o.hasFont &&
               (!hasBackground || background == o.background) && (!hasFontColor || fontColor == o.fontColor) &&
               (!hasFont || font == o.font);
    }
};

class GridStore {
public:
    int RowCount() const { return rows_; }
    // Rows that stay keep their texts, looks and pictures; new rows are empty.
    void SetRowCount(int rows);
    // Columns are 0..columns-1 of the store's width; outside reads as empty.
    explicit GridStore(int columns)
        : texts_(std::size_t(columns)), looks_(std::size_t(columns)), pictures_(std::size_t(columns)) {}
    int Columns() const { return int(texts_.size()); }

    std::string_view Text(int col, int row) const;
    void SetText(int col, int row, std::string_view text);
    void ClearTexts();

    // nullptr when the cell has no looks of its own.
    const CellLookAttr* Look(int col, int row) const;
    void SetBackground(int col, int row, const QBrush& brush);
    void SetFontColor(int col, int row, const QColor& color);
    void SetFont(int col, int row, const QFont& font);

    const QPixmap* Picture(int col, int row) const;
    void SetPicture(int col, int row, const QPixmap& picture);
    void RemovePicture(int col, int row);
    // (row, col) of every picture, by rows then columns.
    std::vector<std::pair<int, int>> PictureCells() const;

    // Distinct texts the pool holds, those of overwritten cells included.
    std::size_t TextsKept() const { return pool_.Count(); }
    // Memory the store holds for texts and looks (arrays at their capacity).
    std::size_t Bytes() const;
    // Gives back what a long fill reserved beyond its rows.
    void Trim();

    // A text a filler leaves to tell later that the cells are still the ones
    // it wrote: any change of texts, looks, pictures or rows clears it, and
    // so does Touched() (changes the grid keeps outside the store).
    const std::string& ContentTag() const { return tag_; }
    void SetContentTag(std::string tag) { tag_ = std::move(tag); }
    void Touched() {
        if (!tag_.empty()) tag_.clear();
    }

private:
    bool Inside(int col, int row) const { return col >= 0 && col < Columns() && row >= 0 && row < rows_; }
    void ChangeLook(int col, int row, const std::function<void(CellLookAttr&)>& change);
    // No picture in any cell: their arrays and table go.
    void ClearPictures();
    // Rebuilds the pool from the texts still in cells, once it holds far more.
    void CompactWhenStale();

    int rows_ = 0;
    std::size_t filled_ = 0;  // cells with a text
    TextPool pool_;
    std::vector<std::vector<std::uint32_t>> texts_;  // per column; empty: no text ever
    std::vector<std::vector<std::uint32_t>> looks_;  // per column: look number + 1, 0 none
    std::vector<CellLookAttr> lookTable_;
    std::vector<std::vector<std::uint32_t>> pictures_;  // per column: picture number + 1, 0 none
    std::deque<QPixmap> pictureTable_;                   // stays put as it grows: cells point into it
    std::unordered_map<qint64, std::uint32_t> pictureByKey_;
    std::size_t pictureCells_ = 0;
    std::string tag_;
};

}  // namespace platform
