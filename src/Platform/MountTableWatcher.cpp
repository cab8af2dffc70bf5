#include "Platform/MountTableWatcher.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

MountTableWatcher::MountTableWatcher(const std::string& table, QObject* parent)
    : QObject(parent)
    , descriptor_(::open(table.c_str(), O_RDONLY | O_CLOEXEC))
{
    if (descriptor_ < 0)
        return;
    // The kernel marks the table's file with an exceptional condition (POLLPRI) once after
    // each change; the poll that sees it clears it, so nothing needs to be read.
    notifier_ = new QSocketNotifier(qintptr(descriptor_), QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &MountTableWatcher::changed);
}

MountTableWatcher::~MountTableWatcher()
{
    if (notifier_) {
        notifier_->setEnabled(false);
        delete notifier_;
    }
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void MountTableWatcher::setEnabled(bool enabled)
{
    if (notifier_)
        notifier_->setEnabled(enabled);
}
