// Entry point of the headless test executables: a QCoreApplication so that Qt Core
// services (event loop, temporary folders) work, then every GoogleTest case.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
