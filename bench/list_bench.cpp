// The work list at a million rows: memory per row beyond the texts, the time to append a
// million rows and take them all from the top again, to sort them and to take a tenth of them
// out, with the view attached. Then its
// accessible table: finding a cell's index among 20,000 cells made, against looking the cell
// up by row and column.
#include <malloc.h>

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "filelist/file_list.h"
#include "ui/file_list_accessible.h"
#include "ui/file_list_view.h"
#include "ui/list_editing.h"

namespace {

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

ByteText pathOf(int i) {
    return ByteText("/home/user/photos/2017/trip_" + std::to_string(i) + ".jpg");
}
ByteText nameOf(int i) {
    return ByteText("trip_" + std::to_string(i) + ".jpg");
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    constexpr int kRows = 1000000;

    // Memory: the texts' own bytes are what any list must hold; the rest is the list's cost.
    {
        FileList list;
        std::size_t textBytes = 0;
        const std::size_t before = heapInUse();
        for (int i = 0; i < kRows; ++i) {
            FileRow row{nameOf(i), pathOf(i)};
            textBytes += row.name.size() + row.path.size();
            list.appendRow(std::move(row));
        }
        const std::size_t after = heapInUse();
        std::printf("list bytes/row: %.1f\n", double(after - before - textBytes) / kRows);
    }

    FileList list;
    FileListView view;
    view.setModel(&list);
    view.resize(544, 92);
    view.show();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRows; ++i) {
        const int32_t row = list.appendRow();
        list.setCell(row, FileList::kNameColumn, nameOf(i));
        list.setCell(row, FileList::kPathColumn, pathOf(i));
    }
    QApplication::processEvents();
    for (int i = 0; i < kRows; ++i) list.removeRow(0);
    QApplication::processEvents();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("list append+remove 1M: %.2f s\n", seconds);

    // Sorting a million rows by name with the view attached, against sorting their names alone
    // as strings; then taking every tenth row out.
    {
        std::vector<std::string> names;
        names.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            // Scattered as a folder's storage order scatters them.
            const int n = static_cast<int>((static_cast<int64_t>(i) * 7919) % kRows);
            list.appendRow(FileRow{nameOf(n), pathOf(n)});
            names.push_back(nameOf(n).bytes());
        }
        QApplication::processEvents();
        const auto sortStart = std::chrono::steady_clock::now();
        list.sort(FileList::kNameColumn, Qt::AscendingOrder);
        QApplication::processEvents();
        const double sortSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - sortStart).count();
        const auto baseStart = std::chrono::steady_clock::now();
        std::stable_sort(names.begin(), names.end());
        const double baseSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - baseStart).count();
        const bool sorted = list.cellText(0, 0) == nameOf(0) && list.cellText(9, 0) == nameOf(9) &&
                            list.cellText(10, 0) == nameOf(10);
        std::printf("sort 1M s: %.3f\n", sortSeconds);
        std::printf("sort 1M / std::stable_sort of the names as strings: %.2f\n",
                    sortSeconds / baseSeconds);
        if (!sorted) std::printf("sort: WRONG\n");

        // Selected in the view, as many Ctrl+clicks would leave them, and taken out as Delete
        // does. The ranges span both columns already: Qt widens ranges to rows by merging them
        // one by one, which takes quadratic time for this many.
        ListEditing editing(
            view, list, [] { return true; }, [](const QStringList&) {});
        QItemSelection every10th;
        for (int row = 0; row < kRows; row += 10) {
            every10th.append(QItemSelectionRange(list.index(row, 0), list.index(row, 1)));
        }
        const auto removeStart = std::chrono::steady_clock::now();
        view.selectionModel()->select(every10th, QItemSelectionModel::Select);
        const int removed = editing.removeSelectedRows();
        QApplication::processEvents();
        const double removeSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - removeStart).count();
        std::printf("remove 100k of 1M s: %.3f\n", removeSeconds);
        if (removed != kRows / 10 || list.rowCount() != kRows - kRows / 10)
            std::printf("remove: WRONG\n");
        list.clearList();
        QApplication::processEvents();
    }

    installFileListAccessibility();
    constexpr int kCellRows = 10000;
    for (int i = 0; i < kCellRows; ++i) list.appendRow(FileRow{nameOf(i), pathOf(i)});
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    QAccessibleTableInterface* cells = table ? table->tableInterface() : nullptr;
    if (!cells) return 1;
    std::vector<QAccessibleInterface*> made;
    for (int row = 0; row < kCellRows; ++row) {
        for (int column = 0; column < 2; ++column) made.push_back(cells->cellAt(row, column));
    }
    constexpr int kCalls = 2000;
    const auto timed = [&](auto call) {
        const auto from = std::chrono::steady_clock::now();
        long sum = 0;
        for (int i = 0; i < kCalls; ++i)
            sum += call(static_cast<std::size_t>(i) * 9973 % made.size());
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        return std::make_pair(took, sum);
    };
    const auto [lookupSeconds, lookupSum] = timed([&](std::size_t k) {
        return cells->cellAt(static_cast<int>(k / 2), static_cast<int>(k % 2)) == made[k] ? 1 : 0;
    });
    const auto [indexSeconds, indexSum] =
        timed([&](std::size_t k) { return table->indexOfChild(made[k]) == int(k) + 2 ? 1 : 0; });
    std::printf("a11y indexOfChild 2000 of 20000 cells: %.2f ms\n", indexSeconds * 1000);
    std::printf("a11y indexOfChild/cellAt: %.2f\n", indexSeconds / lookupSeconds);
    const bool right = lookupSum == kCalls && indexSum == kCalls;
    if (!right) std::printf("a11y cells: WRONG\n");
    list.clearList();
    return list.rowCount() == 0 && right ? 0 : 1;
}
