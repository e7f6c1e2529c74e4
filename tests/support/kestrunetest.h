#pragma once
// Test programs start the way the program does: the application object with its menu bar and
// its opening, so that the shared texts are set before any window is built. The windows are
// single instances, so one test program shares them across its test functions.

#include "app.h"

#include <QTest>

#define KESTRUNE_TEST_MAIN(TestClass)                                                              \
    int main(int argc, char **argv) {                                                              \
        App app(argc, argv);                                                                       \
        app.Event_Opening();                                                                       \
        TestClass test;                                                                            \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
