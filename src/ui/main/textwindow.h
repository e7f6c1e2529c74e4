#pragma once
// The main window: the mass field, the two option boxes, Run, Clear and More info, and the
// results area through which every report, message and text reaches the user. The File menu
// gives each of its commands again; several menu handlers act by pressing this window's buttons
// or inverting its boxes, so that a command from the menu and one from the window are one path.

#include "singleinstance.h"

#include <QMainWindow>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class TextArea;
}

class TextWindow : public QMainWindow, public platform::SingleInstance<TextWindow> {
    Q_OBJECT
public:
    TextWindow();
    static bool designVisible() { return true; }

    // Position and size as the program sees them: the frame's position and the size of the
    // content below the menu bar.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setContentSize(int width, int height);

    QLineEdit *textfield1() const { return m_textfield1; }
    QLabel *MassText() const { return m_massText; }
    QPushButton *Pushbutton1() const { return m_pushbutton1; }
    QCheckBox *checkbox1() const { return m_checkbox1; }
    platform::TextArea *textfield2() const { return m_textfield2; }
    QCheckBox *CheckBox2() const { return m_checkBox2; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QPushButton *PushButton3() const { return m_pushButton3; }

    void Pushbutton1_Pressed();
    void checkbox1_ValueChanged();
    void CheckBox2_ValueChanged();
    void PushButton2_Pressed();
    void PushButton3_Pressed();

    QAction *Edit() const;
    QAction *EditPaste() const;
    QAction *EditCopy() const;
    QAction *EditCut() const;
    QAction *EditUndo() const;
    QAction *File() const;
    QAction *FileQuit() const;
    QAction *FileAbout() const;
    QAction *FileUpdate() const;
    QAction *FileSeparator() const;
    QAction *FileMoreinfo() const;
    QAction *FileElementdata() const;
    QAction *FileAdditionalelements() const;
    QAction *FileApplynitrogenrule() const;
    QAction *FileClear() const;
    QAction *FileRun() const;
    QAction *FilePrint() const;

    void Event_Resized();
    void Event_Opening();

    // Notes the line at the end of the results area, runs the output, then brings the line
    // `linesBelow` after the noted one to the top of the view.
    void withEndLineScroll(int linesBelow, void (*output)());

    bool _FilePrint_Action();
    bool _FileMoreinfo_Action();
    bool _FileElementdata_Action();
    bool _FileAbout_Action();
    bool _FileUpdate_Action();
    bool _FileQuit_Action();
    bool _FileRun_Action();
    bool _FileClear_Action();
    bool _FileAdditionalelements_Action();
    bool _FileApplynitrogenrule_Action();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void AddMenuHandlers();
    void connectTextCommands();
    QAction *menuItem(const char *name) const;

    QWidget *m_content = nullptr;
    QLineEdit *m_textfield1 = nullptr;
    QLabel *m_massText = nullptr;
    QPushButton *m_pushbutton1 = nullptr;
    QCheckBox *m_checkbox1 = nullptr;
    platform::TextArea *m_textfield2 = nullptr;
    QCheckBox *m_checkBox2 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QPushButton *m_pushButton3 = nullptr;
};
