// Shared helpers of the generator tests: a grid laid out as an input sheet, cell access
// by key, a snapshot of every cell, and a settings store in a temporary folder.
#pragma once

#include "platform/flexgrid.h"
#include "sheets/sheet_layout.h"
#include "util/numtext.h"
#include "util/settings.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace kova::generators::test {

// A fresh sheet of the kind: header rows 0..2 and 10 empty data rows (3..12).
inline void layOut(platform::FlexGrid& grid, model::ObjectKind kind) {
    sheets::layOutSheetGrid(grid, kind);
}

inline QString at(const platform::FlexGrid& grid, int row, const QString& key) {
    return grid.textMatrix(row, grid.colIndex(key));
}

inline double num(const platform::FlexGrid& grid, int row, const QString& key) {
    const auto v = util::parseNumber(at(grid, row, key));
    EXPECT_TRUE(v.has_value()) << "row " << row << " " << key.toStdString() << ": \""
                               << at(grid, row, key).toStdString() << "\"";
    return v.value_or(0.0);
}

inline void put(platform::FlexGrid& grid, int row, const QString& key, const QString& text) {
    grid.setTextMatrix(row, grid.colIndex(key), text);
}

// The factory Solid template as a row shows it, in column order without "No". The
// flexural strength is 0.42 * 30^(2/3) = 4.05505541534364 (30^(2/3) = 9.65489384605629),
// negative as a tension; its strain that over 28000; the unit weight 2.3 t/m3 times
// 9.80665 / 1e6.
inline const QStringList kSolidFactoryTexts = {"True",
                                               "False",
                                               "1",
                                               "0",
                                               "0",
                                               "0",
                                               "0",
                                               "0",
                                               "0",
                                               "",
                                               "2.2555295E-05",
                                               "Design (JSCE)",
                                               "28000",
                                               "-4.05505541534364",
                                               "-0.000144823407690844",
                                               "30",
                                               "0.0035",
                                               "0"};

// Every cell text, row by row.
inline std::vector<QStringList> snapshot(const platform::FlexGrid& grid) {
    std::vector<QStringList> rows;
    for (int r = 0; r < grid.rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.cols(); ++c)
            cells << grid.textMatrix(r, c);
        rows.push_back(cells);
    }
    return rows;
}

// The settings store in a temporary folder for the life of a test.
class TempSettings : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        util::setSettingsFolder(dir.path());
    }
    void TearDown() override { util::setSettingsFolder(QString()); }
    QTemporaryDir dir;
};

} // namespace kova::generators::test
