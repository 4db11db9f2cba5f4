#include "forms/open_document.h"

#include "forms/window.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace merkana {

namespace {

/// The desktop does not say why it has failed, but no program can be associated with a type that it does not know.
QString whyNotOpened(const QFileInfo& file) {
    if (file.suffix().isEmpty())
        return " Soubor nemá příponu podle které by bylo možné asociovat program     ";
    if (QMimeDatabase().mimeTypesForFileName(file.fileName()).isEmpty())
        return " S příponou '" + file.suffix() + "' není v oper. systému asociován žádný program     ";
    return " Soubor '" + file.filePath() + "' se nepodařilo otevřít     ";
}

} // namespace

void otevri_soubor(Window& window, const QString& path) {
    const QFileInfo file(path.trimmed());
    if (file.filePath().isEmpty())
        window.warn(" Název souboru není zadán     ");
    else if (!file.isFile())
        window.warn(" Soubor '" + file.filePath() + "' nenalezen     ");
    else if (!window.desk.desktop.open(QUrl::fromLocalFile(file.absoluteFilePath())))
        window.warn(whyNotOpened(file));
}

} // namespace merkana
