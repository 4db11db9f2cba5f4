#include "base/files.h"
#include "data/databox.h"
#include "data/filing.h"
#include "gateway/box_account.h"
#include "gateway/office_mail.h"
#include "results.h"
#include "support/data_box_service.h"
#include "support/mail_server.h"
#include "support/test_office.h"

namespace merkana {
namespace {

using namespace stand_in;
using testing::ElementsAre;

struct AtStation : testing::Test, TestOffice {};

struct Accounts : AtStation {
    Accounts() { service.attach(folder); }

    Row account(const QString& box, const QString& alias = "bbc", int owner = 1) {
        return service.account(station, box, alias, Id(owner));
    }

    // A row that cannot be found or fails the check ends the test through valueOf; only a failure
    // of connectToBox is returned for the test to examine. The pass phrase carries a trailing
    // space, which must not spoil a login with a certificate file.
    Result<DataBoxClient*> connectAs(const Row& row) {
        const BoxAccount found = valueOf(DS_SET(station, db.save(row).id()));
        const auto phrase = [](const QString&) { return QString(Certificates::passPhrase) + ' '; };
        return connectToBox(station, valueOf(DS_ZATLUC(found, phrase)), {[&](const QString&) { ++logins; }});
    }

    DataBoxService service;
    int logins = 0;
};

TEST_F(Accounts, AreFoundByBoxAndOwner) {
    db.save(account(bakeryBox, "bbf", 5).set(bds_ds_hes, "").set(bds_ds_url, "demo"));
    db.save(account(bakeryBox, "bbf", 6).set(bds_ds_jm, "druhy.ucet").set(bds_ds_url, "jinde.example"));
    EXPECT_EQ(valueOf(DS_SET(station, bakeryBox, "K", Id(5))).login.address, "demo");
    // Without an owner the first row, whose bds_ds_hes is empty, is passed over for the second.
    // The checked account has mer_isds_u as its address and not the jinde.example of its row.
    const BoxAccount anyClient = valueOf(DS_ZATLUC(valueOf(DS_SET(station, bakeryBox, "K", Id())), {}));
    EXPECT_EQ(anyClient.login.user, "druhy.ucet");
    EXPECT_EQ(anyClient.login.address, mer_isds_u);
    for (const char* kind : {"D", "P", "F"})
        EXPECT_EQ(DS_SET(station, bakeryBox, kind, Id(5)).error(),
                  "Pro datovou schránku není nastaven způsob přihlášení");
}

TEST_F(Accounts, ABoxIsLockedForDeliveryUntilItsRowIsDeleted) {
    const Row lock = db.save(Row(bp_stop).set(bpo_ds_id, officeBox));
    EXPECT_TRUE(isLockedForDelivery(station, officeBox));
    EXPECT_FALSE(isLockedForDelivery(station, bakeryBox));
    db.remove(lock);
    EXPECT_FALSE(isLockedForDelivery(station, officeBox));
}

TEST_F(Accounts, TheCheckNamesEveryProblem) {
    const ScratchUserFolders userFolders;
    // Builds the account straight from the row, without the database, and answers the question for
    // the pass phrase with nullopt, which counts as cancelled.
    const auto problems = [](const Row& row, const QString& password = "12345678") {
        return DS_ZATLUC(accountOf(row, password), [](const QString&) { return std::nullopt; }).error();
    };
    Row row = account(officeBox);
    EXPECT_EQ(problems(row), "");
    // set changes row itself, so each expectation builds on those before it: bds_ds_pri is still 2
    // when the certificate's name is filled in.
    EXPECT_THAT(problems(row.set(bds_ds_pri, 0)), Says("není nastaven způsob přihlášení k isds"));
    EXPECT_EQ(problems(row.set(bds_ds_pri, 2)), "Není vybrán certifikát z úložiště");
    EXPECT_EQ(problems(row.set(bds_cer_na, "CN=Nikdo")), "Certifikát v úložišti My-CurrentUser není");
    EXPECT_EQ(problems(row.set(bds_ds_pri, 3)), "Soubor s certifikátem nenalezen");
    writeFile(folder.inside("a.PFX"), "");
    // The empty file is enough to count as found, so three other problems come up, one per line:
    // abcde has 5 characters where 6 are needed, and the password's trailing space is not counted,
    // which leaves 7 of 8.
    EXPECT_EQ(problems(row.set(bds_cer_jm, folder.inside("a.PFX")).set(bds_ds_jm, "abcde"), "1234567 "),
              "Jméno uživatele schránky není správně zadáno - délka musí být nejméně 6 znaků\n"
              "Heslo ke schránce musí obsahovat nejméně 8 znaků\nVložení hesla k certifikátu bylo stornováno");

    // A password protected with another key file is stored and found without complaint; the
    // failure comes from DS_ZATLUC.
    const QString foreign = Secrets(folder.inside("other.key")).protect("12345678");
    const Id id = db.save(account(officeBox).set(bds_ds_hes, foreign)).id();
    EXPECT_THAT(DS_ZATLUC(valueOf(DS_SET(station, id)), {}).error(), Says("nelze v této instalaci přečíst"));
}

TEST_F(Accounts, ALoginIsReusedOnlyWhenAllItsDataAreEqual) {
    valueOf(connectAs(account(officeBox)));
    // Only the alias differs, and that is no part of the login data, so the count of logins stays
    // at 1.
    EXPECT_EQ(valueOf(connectAs(account(officeBox, "bbu")))->JaJsem(), officeBox);
    EXPECT_EQ(logins, 1);
    // Reusing the earlier login here would hide the wrong password.
    EXPECT_THAT(connectAs(account(officeBox).set(bds_ds_hes, station.secrets.protect("Spatne.heslo"))).error(),
                Says("Nepodařilo se navázat spojení s isds jménem a heslem\n\nSlužba"));
    EXPECT_THAT(connectAs(account(bakeryBox).set(bds_ds_id, officeBox)).error(), Says("patří schránce p3kz6tu"));
    valueOf(connectAs(account(adviserBox).set(bds_ds_pri, 3).set(bds_cer_jm, service.certificates().clientPfx)));

    // This setting counts as login data too: the account that connected above must now connect
    // anew, and fails.
    station.config.bbcpxadr = "127.0.0.1:1";
    EXPECT_THAT(connectAs(account(officeBox)).error(), Says("nelze připojit"));
    EXPECT_TRUE(service.requests("GetListOfReceivedMessages").empty());
}

using OfficeMail = AtStation;

TEST_F(OfficeMail, GoesByTheConfiguration) {
    EXPECT_THAT(sendOfficeMail(station, {"jana@klient.example"}).error(), Says("server SMTP musí být vyplněn"));
    const MailServer server;
    server.attach(station);
    valueOf(sendOfficeMail(station, {"jana@klient.example"}));
    EXPECT_TRUE(server.mails().at(0).loggedIn);
}

TEST_F(OfficeMail, TheLogGoesToSupportAndTheOfficesLoginNotToTheMaker) {
    const MailServer server;
    server.attach(station);
    EXPECT_THAT(mailLogToSupport(station, "Chyba"), Says("maker/support"));
    folder.setSetting("maker/support", "podpora@vyrobce.example");
    folder.setSetting("maker/mail_server", "127.0.0.1");
    EXPECT_EQ(mailLogToSupport(station, "Chyba"), "Zpráva byla odeslána");

    // With the office's own server gone from the configuration, the mail goes through
    // maker/mail_server. It is the second one received, hence at(1), and must come without a
    // login.
    station.config.bbcim_ser.clear();
    writeFile(folder.errorLog(), "záznam");
    EXPECT_EQ(mailLogToSupport(station, "Chyba"), "Zpráva byla odeslána");
    const ReceivedMail mail = server.mails().at(1);
    EXPECT_FALSE(mail.loggedIn);
    EXPECT_EQ(mail.subject, "Merkana (v.2025.00)-zpráva");
    EXPECT_THAT(mail.recipients, ElementsAre("podpora@vyrobce.example"));
    EXPECT_THAT(mail.files, ElementsAre("záznam"));
}

} // namespace
} // namespace merkana
