/*
 * Each service keeps an optional override in a function-local static reached through an accessor
 * returning a reference to it. The public getter calls the override when it is non-empty and
 * otherwise falls back to Qt, and each setter replaces the override, so setting an empty function
 * brings the Qt path back. The time-out unit is a plain value rather than a function: it holds one
 * second until set. Deciding whether the network is up combines two sources: the reachability
 * backend answers first, and an interface scan decides when it cannot.
 */
#include "network.h"

#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkInterface>
#include <QStandardPaths>
#include <QUrl>

namespace platform {

namespace {

// Function-local statics are built on first call, so a setter run during another file's static
// initialisation still finds its target constructed.
std::function<bool()> &networkStatus() {
    static std::function<bool()> status;
    return status;
}

std::function<QNetworkAccessManager *(QObject *)> &accessManagerFactory() {
    static std::function<QNetworkAccessManager *(QObject *)> factory;
    return factory;
}

std::chrono::milliseconds &unit() {
    static std::chrono::milliseconds length{std::chrono::seconds(1)};
    return length;
}

std::function<QString()> &desktop() {
    static std::function<QString()> folder;
    return folder;
}

std::function<bool(const QString &)> &opener() {
    static std::function<bool(const QString &)> open;
    return open;
}

bool anyInterfaceRunning() {
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &interface : interfaces) {
        const auto flags = interface.flags();
        // Loopback is skipped because it counts as up without any outside connection.
        if (flags.testFlag(QNetworkInterface::IsLoopBack)) continue;
        // An interface counts only when it is up, running and holds at least one address.
        if (flags.testFlag(QNetworkInterface::IsUp) &&
            flags.testFlag(QNetworkInterface::IsRunning) && !interface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

bool qtNetworkIsConnected() {
    // Loading the backend is attempted once; without one (no network manager on the machine)
    // the interfaces are the only evidence.
    static const bool backendLoaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (backendLoaded) {
        if (QNetworkInformation *information = QNetworkInformation::instance()) {
            switch (information->reachability()) {
            case QNetworkInformation::Reachability::Disconnected:
                return false;
            case QNetworkInformation::Reachability::Local:
            case QNetworkInformation::Reachability::Site:
            case QNetworkInformation::Reachability::Online:
                return true;
            // Unknown ends the switch without returning, as does a null instance, so both fall
            // through to the interface scan.
            case QNetworkInformation::Reachability::Unknown:
                break;
            }
        }
    }
    return anyInterfaceRunning();
}

} // namespace

bool networkIsConnected() {
    // An installed override decides alone; Qt is not consulted.
    if (networkStatus()) return networkStatus()();
    return qtNetworkIsConnected();
}

void setNetworkStatus(std::function<bool()> isConnected) {
    networkStatus() = std::move(isConnected);
}

QNetworkAccessManager *newNetworkAccessManager(QObject *parent) {
    if (accessManagerFactory()) return accessManagerFactory()(parent);
    return new QNetworkAccessManager(parent);
}

void setNetworkAccessManagerFactory(std::function<QNetworkAccessManager *(QObject *)> factory) {
    accessManagerFactory() = std::move(factory);
}

std::chrono::milliseconds timeoutUnit() {
    return unit();
}

void setTimeoutUnit(std::chrono::milliseconds length) {
    // The length is stored as given, with no range check.
    unit() = length;
}

QString desktopFolder() {
    if (desktop()) return desktop()();
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void setDesktopFolder(std::function<QString()> folder) {
    desktop() = std::move(folder);
}

bool openWithDefaultApplication(const QString &filePath) {
    if (opener()) return opener()(filePath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(filePath));
}

void setOpener(std::function<bool(const QString &)> open) {
    opener() = std::move(open);
}

} // namespace platform
