/*
 * Puts a text on the Wayland clipboard through protocol objects on an event queue separate from
 * Qt's. Init has to succeed before Offer or Replaced is called. Offer shows a tiny window, waits
 * for the keyboard to enter it and sets the selection with the serial seen. The text itself goes
 * out later, when Send answers a paste; that happens only while the queue is dispatched, so the
 * caller has to keep calling Replaced for pastes to be served. Cancelled ends the offer and is
 * what Replaced reports.
 */
#include "gui/pv_wayland_copy.h"

#include "crypto/pv_wipe.h"
#include "gui/pv_clipboard.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace
{

// The types a text is offered as: the mime types of Wayland programs and the
// target names that X11 programs ask for through Xwayland.
const char* const TextTypes[] = {"text/plain;charset=utf-8", "text/plain", "UTF8_STRING", "TEXT",
                                 "STRING"};
// Milliseconds Offer waits for the keyboard focus before it gives up.
constexpr int FocusWaitMs = 5000;

// Takes over `fd` and closes it on every path, which is how the reader learns that the text has
// ended. A pipe may accept only part at a time, so the rest is written in further rounds; an
// interrupted write is retried, any other error drops the remainder.
void WriteAllAndClose(int fd, const char* p, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            break;
        p += w;
        n -= size_t(w);
    }
    ::close(fd);
}

} // namespace

// The protocol objects and the callbacks that serve them. Its address is the listeners' user data,
// so it must not move while they exist; the unique_ptr keeps it in one place.
struct CWaylandCopy::CState {
    // Borrowed from Qt, so the destructor leaves it connected.
    wl_display* display = nullptr;
    wl_event_queue* queue = nullptr;
    wl_display* displayWrapper = nullptr;
    wl_seat* seatWrapper = nullptr;
    wl_registry* registry = nullptr;
    wl_data_device_manager* manager = nullptr;
    wl_data_device* device = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_data_source* source = nullptr;
    QByteArray text; // what `source` serves; wiped when it goes
    // From the latest Enter or Key event; the compositor checks it when the selection is set.
    uint32_t serial = 0;
    bool focused = false;
    bool replaced = false;
    QWidget window;

    // The queue goes last, after the proxies attached to it. Each pointer is tested because Init
    // may have stopped halfway.
    ~CState()
    {
        DropSource();
        if (keyboard)
            wl_keyboard_destroy(keyboard);
        if (device)
            wl_data_device_destroy(device);
        if (manager)
            wl_data_device_manager_destroy(manager);
        if (registry)
            wl_registry_destroy(registry);
        if (seatWrapper)
            wl_proxy_wrapper_destroy(seatWrapper);
        if (displayWrapper)
            wl_proxy_wrapper_destroy(displayWrapper);
        if (queue) {
            // The destroy requests above are only buffered until this flush.
            wl_display_flush(display);
            wl_event_queue_destroy(queue);
        }
    }

    void DropSource()
    {
        if (source)
            wl_data_source_destroy(source);
        source = nullptr;
        // Overwritten before clear(), which would merely release the memory with the text still in
        // it.
        if (!text.isEmpty())
            WipeBuffer(text.data(), size_t(text.size()));
        text.clear();
    }

    // Handles what came for our objects, waiting at most `ms` for more.
    void Pump(int ms)
    {
        // Requests go out first; Qt's loop then reads the shared connection, which files our
        // events in our queue, and the last call runs their callbacks.
        wl_display_flush(display);
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
        wl_display_dispatch_queue_pending(display, queue);
    }

    static void Global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                       uint32_t version)
    {
        auto* s = static_cast<CState*>(data);
        // Binds the first manager announced, at version 3 at most, the newest that
        // SourceListener's entries are meant for: a compositor with 4 is bound at 3, one with 1 at
        // 1.
        if (std::strcmp(interface, wl_data_device_manager_interface.name) == 0 && !s->manager)
            s->manager = static_cast<wl_data_device_manager*>(wl_registry_bind(
                registry, name, &wl_data_device_manager_interface, version < 3 ? version : 3));
    }
    static void GlobalRemove(void*, wl_registry*, uint32_t) {}

    // The descriptor belongs to the receiver, so it is closed even though the keymap is not used.
    static void Keymap(void*, wl_keyboard*, uint32_t, int32_t fd, uint32_t) { ::close(fd); }
    static void Enter(void* data, wl_keyboard*, uint32_t serial, wl_surface*, wl_array*)
    {
        auto* s = static_cast<CState*>(data);
        s->serial = serial;
        s->focused = true;
    }
    static void Leave(void* data, wl_keyboard*, uint32_t, wl_surface*)
    {
        static_cast<CState*>(data)->focused = false;
    }
    static void Key(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t, uint32_t)
    {
        static_cast<CState*>(data)->serial = serial;
    }
    static void Modifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void RepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}

    static void Target(void*, wl_data_source*, const char*) {}
    // Owns `fd` in each branch. The secret mark gets its fixed value; every other type gets the
    // same UTF-8 bytes.
    static void Send(void* data, wl_data_source* source, const char* mime, int32_t fd)
    {
        auto* s = static_cast<CState*>(data);
        if (source != s->source) {
            ::close(fd);
        } else if (std::strcmp(mime, CpvClipboard::SecretHintFormat) == 0) {
            WriteAllAndClose(fd, CpvClipboard::SecretHintValue,
                             std::strlen(CpvClipboard::SecretHintValue));
        } else {
            WriteAllAndClose(fd, s->text.constData(), size_t(s->text.size()));
        }
    }
    // The current source was superseded: the text is wiped at once and the flag set for Replaced.
    static void Cancelled(void* data, wl_data_source* source)
    {
        auto* s = static_cast<CState*>(data);
        if (source == s->source) {
            s->DropSource();
            s->replaced = true;
        } else {
            wl_data_source_destroy(source);
        }
    }
    static void DndDropPerformed(void*, wl_data_source*) {}
    static void DndFinished(void*, wl_data_source*) {}
    static void Action(void*, wl_data_source*, uint32_t) {}
};

namespace
{

// These tables are filled by position, so the entries must keep the order of the protocol's
// events.
const wl_registry_listener RegistryListener = {CWaylandCopy::CState::Global,
                                               CWaylandCopy::CState::GlobalRemove};
const wl_keyboard_listener KeyboardListener = {
    CWaylandCopy::CState::Keymap,    CWaylandCopy::CState::Enter,
    CWaylandCopy::CState::Leave,     CWaylandCopy::CState::Key,
    CWaylandCopy::CState::Modifiers, CWaylandCopy::CState::RepeatInfo};
const wl_data_source_listener SourceListener = {
    CWaylandCopy::CState::Target,      CWaylandCopy::CState::Send,
    CWaylandCopy::CState::Cancelled,   CWaylandCopy::CState::DndDropPerformed,
    CWaylandCopy::CState::DndFinished, CWaylandCopy::CState::Action};

} // namespace

CWaylandCopy::CWaylandCopy() : m(std::make_unique<CState>())
{
    m->window.setWindowFlags(Qt::FramelessWindowHint);
    m->window.resize(1, 1);
}

// Defined here, where CState is complete, as unique_ptr needs to delete it.
CWaylandCopy::~CWaylandCopy() = default;

bool CWaylandCopy::Init(QString* error)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    m->display = native
                     ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                     : nullptr;
    auto* seat =
        native ? static_cast<wl_seat*>(native->nativeResourceForIntegration("wl_seat")) : nullptr;
    if (!m->display || !seat) {
        *error = QStringLiteral("the Wayland compositor has no seat to copy on");
        return false;
    }
    // Our objects on a queue of our own: Qt's dispatching never calls into us.
    m->queue = wl_display_create_queue(m->display);
    // The queue is set on wrappers, leaving Qt's own proxies where they are; objects created
    // through a wrapper start on our queue, so none of their events can land on another.
    m->displayWrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(m->display));
    m->seatWrapper = static_cast<wl_seat*>(wl_proxy_create_wrapper(seat));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m->displayWrapper), m->queue);
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(m->seatWrapper), m->queue);
    m->registry = wl_display_get_registry(m->displayWrapper);
    wl_registry_add_listener(m->registry, &RegistryListener, m.get());
    // Blocks until the compositor has listed its globals, so Global has had its chance to set the
    // manager.
    if (wl_display_roundtrip_queue(m->display, m->queue) < 0 || !m->manager) {
        *error = QStringLiteral("the Wayland compositor offers no clipboard");
        return false;
    }
    m->device = wl_data_device_manager_get_data_device(m->manager, m->seatWrapper);
    m->keyboard = wl_seat_get_keyboard(m->seatWrapper);
    wl_keyboard_add_listener(m->keyboard, &KeyboardListener, m.get());
    return wl_display_roundtrip_queue(m->display, m->queue) >= 0;
}

bool CWaylandCopy::Offer(const QString& text, QString* error)
{
    // Cleared so that only an Enter caused by this showing counts, with its fresh serial.
    m->focused = false;
    m->window.show();
    QElapsedTimer waited;
    waited.start();
    // Pump also runs the application's other events, so their handlers may run inside this call.
    while (!m->focused && waited.elapsed() < FocusWaitMs)
        m->Pump(20);
    if (!m->focused) {
        m->window.hide();
        *error = QStringLiteral("the Wayland compositor gave the copy no keyboard focus");
        return false;
    }
    // Dropped only once the focus is there: after a timeout the earlier offer is still served.
    m->DropSource();
    m->replaced = false;
    // An empty text still makes a source, one that delivers zero bytes, and so displaces the old
    // selection.
    m->text = text.toUtf8();
    m->source = wl_data_device_manager_create_data_source(m->manager);
    wl_data_source_add_listener(m->source, &SourceListener, m.get());
    for (const char* type : TextTypes)
        wl_data_source_offer(m->source, type);
    wl_data_source_offer(m->source, CpvClipboard::SecretHintFormat);
    wl_data_device_set_selection(m->device, m->source, m->serial);
    // The compositor has the offer before the window, and its focus, go.
    wl_display_roundtrip_queue(m->display, m->queue);
    m->window.hide();
    m->Pump(0);
    return true;
}

bool CWaylandCopy::Replaced() const
{
    // Whatever came since is handled first.
    m->Pump(0);
    // Stays true until the next successful Offer resets it.
    return m->replaced;
}
