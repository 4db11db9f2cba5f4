/*
 * Turns a new station into the sample office: it installs the program files, logs in the first
 * user, writes the office's own settings and then runs the filling steps on one shared Sample.
 */
#include "sample/sample.h"

#include "data/rights.h"
#include "data/shell.h"
#include "driver/checkout.h"

namespace merkana::sample {

namespace {

void describeOffice(Station& station) {
    Row settings = station.db.get(bb_cfg, officeId);
    settings.set(bbc_v_naz, "Daňová kancelář Lípa s.r.o.").set(bbc_v_uli, "Křížová").set(bbc_v_cipo, "118/7");
    settings.set(bbc_v_psc, "60300").set(bbc_v_obec, "Brno").set(bbc_ekde, "Brně");
    settings.set(bbc_otitul, "Ing.").set(bbc_ojmeno, "Jana").set(bbc_oprijm, "Dvořáková").set(bbc_opost, "jednatelka");
    settings.set(bbc_telef, "500 100 200").set(bbc_eadr, "kancelar@lipa.example").set(bbc_www, "www.lipa.example");
    settings.set(bbc_cj_gn, "A").set(bbc_org_n, "DKL").set(bbc_em_od, "kancelar@lipa.example");
    station.db.save(settings);
    station.bbc_nap();
}

} // namespace

void fill(Station& station, Size size) {
    installProgramFiles(station.folder);
    station.logIn(station.db.from(bb_uzi).first().value());
    describeOffice(station);
    Sample sample{station, size};
    // addStaff comes first because it extends sample.workers, from which addRegisters draws. The
    // shared generator also makes the order matter.
    for (const auto step : {addStaff, addRegisters, addClients, addDataBoxes, addPost})
        step(sample);
    station.bbc_nap();
}

} // namespace merkana::sample
