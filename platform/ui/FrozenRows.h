// The top rows of a table view kept in sight: a second view over the same
// model, selection and painter that shows only those rows, laid over the top
// of the table's viewport while the other rows scroll under it.
#pragma once
#include <QTableView>

namespace platform {

class TFrozenRows : public QTableView {
public:
    // Made hidden; shows once `SetCount` gives it rows.
    explicit TFrozenRows(QTableView* table);

    // How many top rows stay in sight (0: none, and the view is hidden).
    // Takes the table's merged areas in those rows; later merges there are
    // the caller's to pass on (setSpan / clearSpans).
    void SetCount(int rows);
    int Count() const { return count_; }
    // Pixels of the table's viewport it covers from the top (0 when hidden).
    int Cover() const;
    // Takes the table's sizes, looks and horizontal scroll, and lays itself
    // over the table's viewport. Costs the kept rows and the columns, never
    // the other rows.
    void Follow();

    // The view never scrolls vertically: its rows are the table's top rows.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Options of the table that change how cells look or answer the mouse.
    void FollowLooks();
    void TakeSpans();
    QTableView* table_;
    int count_ = 0;
};

}  // namespace platform
