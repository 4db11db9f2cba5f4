/*
 * Sends the test mail from the settings window, once to a mail server run by the test and once
 * through the Outlook route, which leaves a file in the draft folder. The first test corrects the
 * settings step by step until the mail goes through, reading the messages after each attempt.
 */
#include "data/shell.h"
#include "forms/catalogue/shell.h"
#include "shell/ui/windows.h"
#include "support/data_box_service.h"
#include "support/mail_server.h"
#include "support/matchers.h"
#include "support/window_test.h"

namespace merkana::shell {
namespace {

using namespace testing;

class Communication : public WindowTest {
protected:
    Communication() { addAllWindows(desk.o_startform); }
};

TEST_F(Communication, TheTestMailGoesWithUnsavedSettings) {
    const MailServer server;
    // Saved before the window opens, because the window takes its values from the database.
    db.save(db.get(bb_cfg, officeId).set(bbc_em_jak, "přímo"));
    open(form::mer_cfg);
    click("ButTest");
    EXPECT_THAT(messages(), ElementsAre("odesílající e-mailová adresa musí být vyplněna server SMTP musí být vyplněn"));

    // Zero is no usable port, so leaving the field puts the standard SMTP port 25 there.
    fill("bbc_im_po", "0\t");
    EXPECT_EQ(text("bbc_im_po"), "25");
    fill("bbc_im_po", QString::number(server.port()));
    fill("bbc_im_ser", server.settings().server);
    fill("bbc_em_od", "kdo@refused.example");
    click("ButTest");
    // The failure has to be told in the words for a test mail, not in those for an ordinary one.
    EXPECT_THAT(messages(), ElementsAre(AllOf(Says("odeslat testovací zprávu"), Not(Says("odeslat zprávu")))));

    fill("bbc_em_od", MailServer::sender);
    click("klic_im_he");
    type(QString(MailServer::user) + '\t' + MailServer::password);
    press(Qt::ALT | Qt::Key_E);
    EXPECT_THAT(messages(), ElementsAre(Says("Testovací zpráva byla odeslána")));
    ASSERT_THAT(server.mails(), SizeIs(1));
    EXPECT_EQ(server.mails()[0].subject, "Testovací zpráva z Merkany");
    EXPECT_EQ(server.mails()[0].body.trimmed(), "Obsah testovací zprávy");
    EXPECT_TRUE(server.mails()[0].loggedIn);
    // The stored server is still empty, so the mail went out with what stood in the window.
    EXPECT_EQ(db.get(bb_cfg, officeId)[bbc_im_ser], "");
}

TEST_F(Communication, OutlookNeedsNoServerAndFollowsTheSavedChoice) {
    const ScratchUserFolders userFolders;
    db.save(
        db.get(bb_cfg, officeId).set(bbc_em_jak, "Outlook").set(bbc_out, "odeslat").set(bbc_em_od, "my@example.cz"));
    // The database says "odeslat" while the settings already loaded say "uložit". The single file
    // in the draft folder shows that the loaded ones decide.
    station.config.out_jak = "uložit";
    open(form::mer_cfg);
    click("ButTest");
    EXPECT_THAT(messages(), ElementsAre(Says("Zpráva byla předána do aplikace Outlook Doporučuji")));
    EXPECT_THAT(QDir(draftFolder()).entryList(QDir::Files), SizeIs(1));
}

} // namespace
} // namespace merkana::shell
