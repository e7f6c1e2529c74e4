// Where the tool windows stand: just right of their anchor, but never past the right edge of the
// main screen. The rule is checked on its own with the screen width given, and once through the
// real windows on the offscreen screen.

#include "kestrunetest.h"

#include "placement.h"
#include "textwindow.h"
#include "window1.h"
#include "window2.h"
#include "window3.h"

#include <QCheckBox>

class TestPlacement : public QObject {
    Q_OBJECT

private slots:
    void besideTheAnchorInsideTheScreen_data();
    void besideTheAnchorInsideTheScreen();
    void toolWindowsArePlacedByTheRule();
};

void TestPlacement::besideTheAnchorInsideTheScreen_data() {
    QTest::addColumn<int>("anchorLeft");
    QTest::addColumn<int>("anchorWidth");
    QTest::addColumn<int>("ownWidth");
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("left");

    QTest::newRow("Isotopes beside the main window, wide screen")
        << 100 << 500 << 478 << 1920 << 605;
    QTest::newRow("Isotopes against the right edge") << 600 << 500 << 478 << 1024 << 546;
    QTest::newRow("editor against the right edge") << 900 << 225 << 225 << 1024 << 799;
    QTest::newRow("editor beside Additional Elements") << 100 << 225 << 225 << 1024 << 330;
    QTest::newRow("exactly at the edge") << 100 << 500 << 478 << 1083 << 605;
}

void TestPlacement::besideTheAnchorInsideTheScreen() {
    QFETCH(int, anchorLeft);
    QFETCH(int, anchorWidth);
    QFETCH(int, ownWidth);
    QFETCH(int, screenWidth);
    QFETCH(int, left);
    QCOMPARE(platform::placeBesideLeft(anchorLeft, anchorWidth, ownWidth, screenWidth), left);
}

void TestPlacement::toolWindowsArePlacedByTheRule() {
    TextWindow *main = TextWindow::instance();
    const int screen = platform::mainScreenWidth();
    QVERIFY(screen > 0);

    // Opening the editor first creates Additional Elements, its anchor, beside the main window.
    Window2 *editor = Window2::instance();
    Window1 *elements = Window1::existing();
    QVERIFY(elements);
    QVERIFY(elements->isVisible());
    QCOMPARE(elements->x(), platform::placeBesideLeft(main->Left(), main->Width(), 225, screen));
    QCOMPARE(elements->y(), main->Top());
    QCOMPARE(editor->x(), platform::placeBesideLeft(elements->x(), 225, 225, screen));
    QCOMPARE(editor->y(), main->Top());

    Window3 *isotopes = Window3::instance();
    QCOMPARE(isotopes->x(), platform::placeBesideLeft(main->Left(), main->Width(), 478, screen));
    QCOMPARE(isotopes->y(), 400);

    // A later show does not place a window again.
    main->move(main->x() + 40, main->y() + 30);
    const QPoint before = isotopes->pos();
    isotopes->hide();
    isotopes->show();
    QCOMPARE(isotopes->pos(), before);
    main->CheckBox2()->setChecked(true);
    QCOMPARE(elements->y(), main->Top() - 30);
}

KESTRUNE_TEST_MAIN(TestPlacement)
#include "test_placement.moc"
