#pragma once
// Windows of the program exist once and are reached through their class: the first reference
// builds the window and runs its opening, and a reference made during that opening gets the
// window under construction, never a second one. A window that is closed releases its slot, so
// the next reference builds a new window.

namespace platform {

template <class Window> class SingleInstance {
public:
    static Window *instance() {
        if (!s_instance) {
            auto *window = new Window(); // the constructor registers it in s_instance
            window->Event_Opening();
            if (s_instance == window && window->designVisible()) window->show();
        }
        return existing();
    }

    // The window if it exists, without building it. The slot holds the base, registered while
    // the window was still being constructed; it is only turned into the window here, once the
    // window exists in full.
    static Window *existing() { return static_cast<Window *>(s_instance); }

protected:
    SingleInstance() { s_instance = this; }
    ~SingleInstance() { releaseInstance(); }

    // Called as the window closes, so that a reference during its teardown builds a new one.
    void releaseInstance() {
        if (s_instance == this) s_instance = nullptr;
    }

private:
    static inline SingleInstance *s_instance = nullptr;
};

} // namespace platform
