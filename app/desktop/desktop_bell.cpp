// The desktop's bell through Qt, or through libcanberra where Qt has none.
#include "app/desktop/desktop_bell.h"

#include <QApplication>

#include <canberra.h>

#include <memory>

namespace tebrisol {

namespace {

using Context = std::unique_ptr<ca_context, decltype(&ca_context_destroy)>;

// Made at the first bell and kept: most sessions never beep, and the sound server is reached
// once, not before every box.
ca_context* BellContext()
{
    static const Context context = [] {
        ca_context* made = nullptr;
        if (ca_context_create(&made) != CA_SUCCESS)
            return Context(nullptr, &ca_context_destroy);
        ca_context_change_props(made, CA_PROP_APPLICATION_NAME, "Tebrisol", CA_PROP_APPLICATION_ID,
            "io.github.quarnelt.Tebrisol", nullptr);
        return Context(made, &ca_context_destroy);
    }();
    return context.get();
}

} // namespace

void RingDesktopBell()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        QApplication::beep();
        return;
    }
    // No sound server or no sound theme: the bell stays silent, as Qt's would.
    if (ca_context* context = BellContext())
        ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell", CA_PROP_EVENT_DESCRIPTION,
            "Message box", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr);
}

} // namespace tebrisol
