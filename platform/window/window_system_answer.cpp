#include "platform/window/window_system_answer.h"

#include <QCoreApplication>
#include <QEventLoop>

void AnswerWindowSystem() {
    // Timers and socket notices are held as well as input: their handlers (a list box settling
    // its selection, the instance server, the termination signal) may reach the program's code.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers |
                                    QEventLoop::X11ExcludeTimers);
}
