#include "filelist/row_store.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows rowsOf(const RowStore& store) {
    Rows rows;
    for (std::size_t row = 0; row < store.size(); ++row) {
        rows.emplace_back(std::string(store.name(row)), std::string(store.path(row)));
    }
    return rows;
}

// Every way a row's texts can lie: a name that is its path's tail, one that is not, empty
// cells, texts longer than a chunk; and rows leaving from the top, the middle and the end.
TEST(RowStore, KeepsEveryRowsTextsThroughAnyMixOfChanges) {
    std::mt19937 random(20240601);
    const auto text = [&](std::size_t length) {
        std::string t(length, 'a');
        for (char& c : t) c = static_cast<char>('a' + random() % 26);
        return t;
    };
    RowStore store;
    Rows model;
    std::vector<ListedAs> kinds;  // what each row was listed as, beside the model's texts
    const auto kind = [&] { return static_cast<ListedAs>(random() % 3); };
    const auto kindsOf = [](const RowStore& rows) {
        std::vector<ListedAs> out;
        for (std::size_t row = 0; row < rows.size(); ++row) out.push_back(rows.listedAs(row));
        return out;
    };
    for (int step = 0; step < 40000; ++step) {
        const unsigned what = random() % 100;
        if (what < 45 || model.empty()) {
            const std::string folder = "/f" + text(random() % 30) + "/";
            const std::string name = text(random() % 20);
            kinds.push_back(kind());
            if (random() % 2) {
                store.appendInFolder(folder, name, kinds.back());
                model.emplace_back(name, folder + name);
            } else {
                // Now and then a path that does not end in the name, or a text past a chunk.
                const std::string path = random() % 5    ? folder + name
                                         : random() % 50 ? text(random() % 40)
                                                         : text(1500000);
                store.append(name, path, kinds.back());
                model.emplace_back(name, path);
            }
        } else if (what < 60) {
            const std::size_t row = random() % model.size();
            auto& [name, path] = model[row];
            if (random() % 2) {
                name = text(random() % 10);
            } else {
                path = text(random() % 60);
                kinds[row] = ListedAs::Unknown;  // another path names something not listed
            }
            store.set(row, name, path);
        } else if (what < 85) {
            store.erase(0, 1);
            model.erase(model.begin());
            kinds.erase(kinds.begin());
        } else {
            const std::size_t first = random() % model.size();
            const std::size_t count = 1 + random() % std::min<std::size_t>(5, model.size() - first);
            store.erase(first, count);
            model.erase(model.begin() + first, model.begin() + first + count);
            kinds.erase(kinds.begin() + first, kinds.begin() + first + count);
        }
        if (step % 997 == 0) {
            ASSERT_EQ(rowsOf(store), model) << "step " << step;
            ASSERT_EQ(kindsOf(store), kinds) << "step " << step;
        }
    }
    EXPECT_EQ(rowsOf(store), model);
    EXPECT_EQ(kindsOf(store), kinds);
}

TEST(RowStore, SettingACellFromTheRowsOwnTextsKeepsThem) {
    RowStore store;
    store.appendInFolder("/d/", "name.txt");
    store.set(0, store.path(0), store.name(0));
    EXPECT_EQ(store.name(0), "/d/name.txt");
    EXPECT_EQ(store.path(0), "name.txt");
}

// The memory of rows that left goes back: whole chunks as the top rows leave, and the holes
// that rows taken from the middle leave once they outweigh the rows.
TEST(RowStore, GivesBackTheMemoryOfRowsThatLeft) {
    const std::string folder = "/home/user/photos/2017/" + std::string(40, 'x') + "/";
    const auto fill = [&](RowStore& store) {
        for (int i = 0; i < 200000; ++i) store.appendInFolder(folder, "trip_" + std::to_string(i));
    };
    RowStore fromTop;
    fill(fromTop);
    const std::size_t full = fromTop.heldBytes();
    ASSERT_GT(full, 14000000u);
    fromTop.erase(0, 190000);
    EXPECT_LT(fromTop.heldBytes(), full / 4);

    RowStore everyTenth;
    fill(everyTenth);
    // Keeps every tenth row.
    for (std::size_t row = 0; row < 20000; ++row) everyTenth.erase(row, 9);
    EXPECT_EQ(everyTenth.size(), 20000u);
    EXPECT_EQ(everyTenth.name(1), "trip_19");
    EXPECT_EQ(everyTenth.path(19999), folder + "trip_199999");
    EXPECT_LT(everyTenth.heldBytes(), full / 2);
}

}  // namespace
