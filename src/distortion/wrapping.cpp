// SPDX-License-Identifier: GPL-3.0-or-later
#include "distortion/wrapping.hpp"

#include <algorithm>

namespace vacillon {

namespace {

// Packs the words of one paragraph (tabs already count as spaces) into lines.
void wrap_paragraph(std::u32string_view paragraph, std::size_t wrap_columns, LineGrid& grid)
{
    Line current;
    auto finish_line = [&] {
        grid.max_len = std::max(grid.max_len, current.size());
        grid.lines.push_back(std::move(current));
        current = Line();
    };

    std::size_t pos = 0;
    while (pos < paragraph.size()) {
        auto is_blank = [](char32_t c) { return c == U' ' || c == U'\t'; };
        while (pos < paragraph.size() && is_blank(paragraph[pos]))
            ++pos;
        if (pos == paragraph.size())
            break;
        std::size_t end = pos;
        while (end < paragraph.size() && !is_blank(paragraph[end]))
            ++end;
        const std::u32string_view word = paragraph.substr(pos, end - pos);
        pos = end;

        if (!current.empty() && current.size() + 1 + word.size() > wrap_columns)
            finish_line();
        if (!current.empty())
            current.emplace_back(U' ');
        for (char32_t c : word)
            current.emplace_back(c);
    }
    if (!current.empty())
        finish_line();
}

}  // namespace

LineGrid build_model_from_text(std::u32string_view text, std::size_t wrap_columns)
{
    LineGrid grid;
    std::size_t start = 0;
    while (true) {
        const std::size_t feed = text.find(U'\n', start);
        const std::u32string_view paragraph = text.substr(
            start, feed == std::u32string_view::npos ? std::u32string_view::npos : feed - start);
        if (paragraph.empty())
            grid.lines.emplace_back();
        else
            wrap_paragraph(paragraph, wrap_columns, grid);
        if (feed == std::u32string_view::npos)
            break;
        start = feed + 1;
    }
    return grid;
}

}  // namespace vacillon
