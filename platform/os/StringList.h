// An ordered list of texts, as the query SQL, language lists and the like keep them.
#pragma once
#include <string>
#include <vector>

namespace platform {

// Keeps the texts in a vector, in the order they were added and with duplicates allowed. Text and
// SetText convert to and from one string.
class TStringList {
public:
    void Clear() { items_.clear(); }
    void Add(const std::string& s) { items_.push_back(s); }
    int Count() const { return static_cast<int>(items_.size()); }
    // An index out of range throws std::out_of_range; a negative one turns into a huge size_t and
    // throws as well.
    const std::string& operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
    std::string& operator[](int i) { return items_.at(static_cast<size_t>(i)); }
    // Lines joined by "\n".
    std::string Text() const {
        std::string out;
        for (size_t i = 0; i < items_.size(); ++i) {
            if (i) out += '\n';
            out += items_[i];
        }
        return out;
    }
    void SetText(const std::string& text) {
        items_.clear();
        size_t start = 0;
        // The comparison includes the end, so "a\n" gives "a" and "", and Text returns "a\n"
        // again. Empty text gives one empty item, not an empty list.
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            items_.push_back(line);
            start = end + 1;
        }
    }
    int IndexOf(const std::string& s) const {
        // Finds the first exact match, case included.
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == s) return static_cast<int>(i);
        return -1;
    }
    const std::vector<std::string>& Items() const { return items_; }

private:
    std::vector<std::string> items_;
};

}  // namespace platform
