#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QWidget;

namespace kumiai {

// One window per user and home folder. The first start listens on a local
// socket; a second start finds it, asks it to come to the front, and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& homeDir, QObject* parent = nullptr);

    // False when another instance runs (it has been asked to come forward).
    bool claim();
    // The window brought to the front when a later start knocks.
    void setWindow(QWidget* window) { window_ = window; }

private:
    QString name_;
    QLocalServer* server_ = nullptr;
    QWidget* window_ = nullptr;
};

} // namespace kumiai
