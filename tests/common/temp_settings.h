// A test fixture whose settings store lives in a temporary folder: "Kova.ini" there can
// be written whole and read back as bytes.
#pragma once

#include "util/settings.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kova::testing {

class TempSettings : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file; // the settings file

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        file = dir.filePath("Kova.ini");
        util::setSettingsFolder(dir.path());
    }
    void TearDown() override { util::setSettingsFolder(QString()); }

    void put(const QByteArray& text) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QByteArray contents() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace kova::testing
