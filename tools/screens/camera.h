#pragma once

#include "driver/driver.h"

namespace merkana::screens {

/// Takes pictures of the windows of the sample office. Tests go on the same tour, and do something else at its stops.
class Camera : public Driver {
public:
    Camera(Station& station, QString folder);

    Station& station;
    Database& db;

    /// Writes the front window to NAME.png, and its further pages to NAME-2.png and so on. The name is the window's,
    /// with "-variant" after it when one is given.
    virtual void shoot(const QString& variant = {});

    /// Opens the window, shoots it and closes all windows.
    template <class Request, class Result>
    void visit(Form<Request, Result> form, const std::type_identity_t<Request>& request = {},
               const QString& variant = {}) {
        if (passesBy())
            return;
        open(form, request);
        shoot(variant);
        dismissAll();
    }

    /// Where a file of this name belongs, such as a report's NAME.pdf.
    QString pathOf(const QString& fileName) const;

    /// The registered windows of which there is no picture yet.
    QStringList missedWindows() const;

    /// The pictures of windows that would not fit a screen of 1366 × 768.
    QStringList oversized;

protected:
    /// Whether the next stop is left out.
    virtual bool passesBy() { return false; }

    /// Writes the front window as it is now.
    virtual void expose(const QString& fileName);

private:
    QString folder_;
    QStringList shot_;
};

void shootShell(Camera& camera);
void shootRights(Camera& camera);
void shootRegisters(Camera& camera);
void shootClients(Camera& camera);
void shootDataBoxes(Camera& camera);
void shootPostCards(Camera& camera);
void shootReceivedPost(Camera& camera);
void shootSentPost(Camera& camera);
void shootPostalSheet(Camera& camera);
void shootCases(Camera& camera);

struct Area {
    const char* name;
    void (*tour)(Camera&);
};

inline constexpr Area areas[] = {{"shell", shootShell},
                                 {"rights", shootRights},
                                 {"registers", shootRegisters},
                                 {"clients", shootClients},
                                 {"data_boxes", shootDataBoxes},
                                 {"post_cards", shootPostCards},
                                 {"received_post", shootReceivedPost},
                                 {"sent_post", shootSentPost},
                                 {"postal_sheet", shootPostalSheet},
                                 {"cases", shootCases}};

} // namespace merkana::screens
