#pragma once
// The "Update" window. As it opens it shows itself with its design texts and the link, asks
// whether the network is up, fetches the version file from the web folder through Checker (the
// window stays on screen and repaints meanwhile, but the program takes no input), compares the
// text of a successful answer with the running version and shows one of five messages. When the
// online version is newer, "Download" fetches the release archive through FileDownloader into the
// desktop folder while ProgressBar1 follows it; the complete archive is opened and the window
// closes. A closed window is gone at once: the next "Check for updates..." builds a new one,
// which checks again.

#include "singleinstance.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace platform {
class URLConnection;
}

class WindowDownload : public QWidget, public platform::SingleInstance<WindowDownload> {
    Q_OBJECT
public:
    WindowDownload();
    static bool designVisible() { return true; }

    // Shows the window and brings it to the front; an open window keeps its message.
    void bringToFront();

    QProgressBar *ProgressBar1() const { return m_progressBar1; }
    QLabel *StaticText2() const { return m_staticText2; }
    QLabel *StaticText1() const { return m_staticText1; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLabel *StaticText3() const { return m_staticText3; }
    QLineEdit *EditField1() const { return m_editField1; }
    QLabel *Label1() const { return m_label1; }
    platform::URLConnection *FileDownloader() const { return m_fileDownloader; }
    platform::URLConnection *Checker() const { return m_checker; }

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void FileDownloader_FileReceived(const QString &address, int status, const QString &file);
    void FileDownloader_ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes);
    void FileDownloader_TransferFailed(const QString &reason, bool noAnswer);
    void Event_Opening();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void showDownloadFailure(const QString &what, bool noAnswer = false);

    QProgressBar *m_progressBar1 = nullptr;
    QLabel *m_staticText2 = nullptr;
    QLabel *m_staticText1 = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLabel *m_staticText3 = nullptr;
    QLineEdit *m_editField1 = nullptr;
    QLabel *m_label1 = nullptr;
    platform::URLConnection *m_fileDownloader = nullptr;
    platform::URLConnection *m_checker = nullptr;
    QString m_checkMessage; // what the check found; a new transfer shows it again
};
