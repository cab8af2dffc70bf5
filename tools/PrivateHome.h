#pragma once

#include <QTemporaryDir>

// HOME and the XDG folders pointed into a temporary folder of their own for the life of this
// object, so that a tool runs the program without reading or writing the user's settings,
// recent folders, scan digests or Trash. Also picks the offscreen platform, with a screen the
// size of a desktop's, unless a platform is named.
// Made before the QApplication.
class PrivateHome {
public:
    PrivateHome();
    QString path(const QString& relative) const { return folder_.filePath(relative); }

private:
    void useOffscreenScreen();

    QTemporaryDir folder_;
};
