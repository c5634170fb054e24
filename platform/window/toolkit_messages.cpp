// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/toolkit_messages.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler earlierHandler = nullptr;

// The toolkit's exact words, up to the folder it goes on to name.
bool IsKnownNoise(const QString& message) {
    return message.startsWith(
        QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to "));
}

void PassOnAllButNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && IsKnownNoise(message)) {
        return;
    }
    earlierHandler(type, context, message);
}

}  // namespace

void DropKnownToolkitNoise() {
    if (earlierHandler != nullptr) {
        return;
    }
    // Without a handler of its own the toolkit gives back its default one.
    earlierHandler = qInstallMessageHandler(PassOnAllButNoise);
}
