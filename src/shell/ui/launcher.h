#pragma once

#include "forms/window.h"

namespace merkana::shell {

/// A window of tiles that open other windows: the main window and its side panels.
class Launcher : public Window {
protected:
    Launcher(Desk& desk, const WindowOptions& options) : Window(desk, options) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                       Qt::WindowCloseButtonHint);
    }

    /// With an area, the tile is enabled when the user may list anything of it as the window opens.
    template <class Request, class Result>
    Button& entry(const QString& name, const QString& caption, const QString& iconName, Form<Request, Result> form,
                  std::optional<Area> area = {}) {
        return tile(name, caption, iconName, [this, form] { open(form); }).enabledIf(!area || mayList(*area));
    }

    bool mayList(Area area) const { return station.rights.any(area, Act::list); }
};

} // namespace merkana::shell
