// Sizing a drop-down by a count of characters instead of by its entries.
#pragma once
#include <QComboBox>

namespace platform {

// The combo asks for the width of `characters` average characters, icon
// included, and never measures its entries: a list of names written in many
// scripts would otherwise load a font for every script just to size itself,
// megabytes a window that never opens the list does not need.
inline void SizeComboByCharacters(QComboBox* combo, int characters) {
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(characters);
}

}  // namespace platform
