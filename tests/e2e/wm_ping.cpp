// Pings a window as a window manager does (_NET_WM_PING) and waits for the answer, which the
// client sends back to the root window: `e2e_wm_ping WINDOW COUNT GAP_MS LIMIT_MS` pings COUNT
// times, GAP_MS apart, prints each answer's delay in milliseconds and fails when one takes
// longer than LIMIT_MS or never comes.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return a;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s WINDOW COUNT GAP_MS LIMIT_MS\n", argv[0]);
        return 2;
    }
    const auto window = static_cast<xcb_window_t>(std::stoul(argv[1], nullptr, 0));
    const int count = std::atoi(argv[2]);
    const int gapMs = std::atoi(argv[3]);
    const int limitMs = std::atoi(argv[4]);
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "no X display\n");
        return 2;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
    const xcb_atom_t ping = atom(c, "_NET_WM_PING");
    // The answer goes to the root window for those who take its structure events there (and
    // for the window manager, which redirects it).
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);

    int status = 0;
    for (int i = 0; i < count; ++i) {
        const uint32_t stamp = 0x5000 + static_cast<uint32_t>(i);
        xcb_client_message_event_t event = {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = protocols;
        event.data.data32[0] = ping;
        event.data.data32[1] = stamp;
        event.data.data32[2] = window;
        const auto sent = std::chrono::steady_clock::now();
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<char*>(&event));
        xcb_flush(c);
        bool answered = false;
        while (!answered) {
            const auto waited = std::chrono::steady_clock::now() - sent;
            const int left =
                limitMs -
                static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(waited).count());
            if (left <= 0) break;
            pollfd fd = {xcb_get_file_descriptor(c), POLLIN, 0};
            xcb_generic_event_t* e = xcb_poll_for_event(c);
            if (!e) {
                poll(&fd, 1, left);
                continue;
            }
            if ((e->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
                answered =
                    m->type == protocols && m->data.data32[0] == ping && m->data.data32[1] == stamp;
            }
            std::free(e);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent)
                .count();
        if (answered) {
            std::printf("ping %d answered in %.0f ms\n", i, ms);
        } else {
            std::printf("ping %d not answered within %d ms\n", i, limitMs);
            status = 1;
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    }
    xcb_disconnect(c);
    return status;
}
