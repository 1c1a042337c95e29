// Refuses drags and drops on the window while it is busy, so that the dragging program gets its
// answer at once and nothing dropped is quietly lost.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace tebrisol {

// Watches `window`'s drag and drop events. While `busy` says so, or while a modal box is open,
// each of them is ignored before the window sees it: the drag shows that it will not be taken
// and a drop is rejected. Otherwise they go on to the window.
class DropGuard : public QObject {
public:
    DropGuard(QWidget& window, std::function<bool()> busy);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> busy_;
};

} // namespace tebrisol
