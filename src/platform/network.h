#pragma once
// What the update window needs of the machine beyond its own widgets: whether a network is up,
// an HTTP client, how long a time-out unit lasts, where the user's desktop folder is, and how a
// file is opened with its default application. Each has a default built on Qt and a setter
// through which tests put in their own; passing an empty function restores the default.

#include <chrono>
#include <functional>

#include <QString>

class QNetworkAccessManager;
class QObject;

namespace platform {

// True when the machine has a usable network connection. The default asks Qt's network
// information backend and, when that cannot tell, looks for a running interface other than
// loopback.
bool networkIsConnected();
void setNetworkStatus(std::function<bool()> isConnected);

// A new HTTP client owned by `parent`. Certificates are always validated against the trusted
// set of the process.
QNetworkAccessManager *newNetworkAccessManager(QObject *parent);
void setNetworkAccessManagerFactory(std::function<QNetworkAccessManager *(QObject *)> factory);

// The length of one unit of the time-outs the program passes to its HTTP requests: a second.
std::chrono::milliseconds timeoutUnit();
void setTimeoutUnit(std::chrono::milliseconds unit);

// The user's desktop folder from the XDG user directories (it may not exist yet).
QString desktopFolder();
void setDesktopFolder(std::function<QString()> folder);

// Opens a file with the desktop's default application for its type; false when that failed.
bool openWithDefaultApplication(const QString &filePath);
void setOpener(std::function<bool(const QString &filePath)> opener);

} // namespace platform
