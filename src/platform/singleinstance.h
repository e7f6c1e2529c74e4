#pragma once
// Windows of the program exist once and are reached through their class: the first reference
// builds the window and runs its opening, and a reference made during that opening gets the
// window under construction, never a second one. A window that is closed releases its slot, so
// the next reference builds a new window.

namespace platform {

template <class Window> class SingleInstance {
public:
    static Window *instance()
    {
        if (!s_instance) {
            auto *window = new Window();  // the constructor registers it in s_instance
            window->Event_Opening();
            if (s_instance == window && window->designVisible())
                window->show();
        }
        return s_instance;
    }

    // The window if it exists, without building it.
    static Window *existing() { return s_instance; }

protected:
    SingleInstance() { s_instance = static_cast<Window *>(this); }
    ~SingleInstance() { releaseInstance(); }

    // Called as the window closes, so that a reference during its teardown builds a new one.
    void releaseInstance()
    {
        if (s_instance == static_cast<Window *>(this))
            s_instance = nullptr;
    }

private:
    static inline Window *s_instance = nullptr;
};

} // namespace platform
