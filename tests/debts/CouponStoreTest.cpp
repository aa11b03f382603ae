// The coupon store: what an insert and a rewrite write in every column, a
// coupon in money and one in percent, the used state and an open expiry
// kept, the numbers it refuses; and the small value rules of the coupon pages.
#include <gtest/gtest.h>

#include "debts/CouponRecords.h"
#include "platform/os/DateTime.h"
#include "tests/debts/DebtDb.h"

using platform::EncodeDate;
using platform::EncodeDateTime;

namespace {

// A coupon as the form gives it: money, with an expiry and a notice.
RegistroCupon Cupon(const std::string& valor = "2,5", const std::string& fabricante = "L'Horta") {
    RegistroCupon r{};
    r[kCuponFabricante] = fabricante;
    r[kCuponTipoValor] = "MONEDA";
    r[kCuponValor] = valor;
    r[kCuponCategoria] = "CAT-1";
    r[kCuponCantidad] = "3";
    r[kCuponExpiracion] = "2026-04-01";
    r[kCuponAvisar] = "1";
    r[kCuponInfo] = "over 50, don't forget";
    r[kCuponTieneFoto] = "0";
    r[kCuponNotificados] = "0,0,0,0";
    return r;
}

// Every column of the row, quoted as SQL quotes it.
const char* const kFila =
    "SELECT quote(id_cuenta)||'|'||quote(cup_fabricante)||'|'||quote(cup_tipo_valor)||'|'||quote(cup_valor)||'|'||"
    "quote(cup_categoria)||'|'||quote(cup_cantidad)||'|'||quote(cup_fecha_expiracion)||'|'||quote(cup_avisar)||'|'||"
    "quote(cup_info_adicional)||'|'||quote(cup_tiene_foto)||'|'||quote(cup_notificados)||'|'||cup_estado||'|'||"
    "sync_mod FROM CUPONES WHERE _id=";

}  // namespace

TEST(CouponStore, InsertAndRewriteWriteEveryColumnAsGiven) {
    DebtDb db;
    const std::string id = db.form.GuardarCupon(db.q, "", Cupon(), "ACC");
    ASSERT_EQ(id.size(), 36u);
    EXPECT_EQ(db.Scalar(kFila + TextoSQL(id)),
              "'ACC'|'L''Horta'|'MONEDA'|2.5|'CAT-1'|3|'2026-04-01'|1|'over 50, don''t forget'|0|'0,0,0,0'|0|0");
    EXPECT_EQ(db.Count("CUPONES"), 1);

    // A percent coupon, rewritten in place: every column but the used state,
    // the notice off with its stages empty (not NULL), a photo flag.
    db.Exec("UPDATE CUPONES SET cup_estado=1,sync_mod=1");
    RegistroCupon r = Cupon(" 15 ", "Shoes");
    r[kCuponTipoValor] = "%";
    r[kCuponCategoria] = "CAT-2";
    r[kCuponCantidad] = "1";
    r[kCuponExpiracion] = "2026-12-31";
    r[kCuponAvisar] = "0";
    r[kCuponInfo] = "";
    r[kCuponTieneFoto] = "1";
    r[kCuponNotificados] = "";
    EXPECT_EQ(db.form.GuardarCupon(db.q, id, r, "ACC2"), id);
    EXPECT_EQ(db.Scalar(kFila + TextoSQL(id)), "'ACC2'|'Shoes'|'%'|15.0|'CAT-2'|1|'2026-12-31'|0|''|1|''|1|0");
    EXPECT_EQ(db.Count("CUPONES"), 1);
    EXPECT_EQ(db.Count("ERRORES"), 0);
}

TEST(CouponStore, AnOpenExpiryIsStoredNullAndATakenAwayOneIsCleared) {
    DebtDb db;
    RegistroCupon r = Cupon();
    r[kCuponExpiracion] = "";
    const std::string id = db.form.GuardarCupon(db.q, "", r, "ACC");
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(db.Scalar("SELECT quote(cup_fecha_expiracion) FROM CUPONES"), "NULL");
    r[kCuponExpiracion] = "2026-04-01";
    EXPECT_EQ(db.form.GuardarCupon(db.q, id, r, "ACC"), id);
    EXPECT_EQ(db.Scalar("SELECT quote(cup_fecha_expiracion) FROM CUPONES"), "'2026-04-01'");
    r[kCuponExpiracion] = " ";
    EXPECT_EQ(db.form.GuardarCupon(db.q, id, r, "ACC"), id);
    EXPECT_EQ(db.Scalar("SELECT quote(cup_fecha_expiracion) FROM CUPONES"), "NULL");
}

TEST(CouponStore, RefusesNumbersThatAreNotPlainDecimalsWritingNothing) {
    struct Caso {
        int slot;
        const char* valor;
    };
    const Caso casos[] = {{kCuponValor, ""},         {kCuponValor, "1,2,3"},     {kCuponValor, "abc"},
                          {kCuponValor, "5);--"},    {kCuponCantidad, ""},       {kCuponCantidad, "2 OR 1=1"},
                          {kCuponAvisar, "yes"},     {kCuponTieneFoto, ""},      {kCuponAvisar, "1;DROP TABLE X"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.slot) + " '" + c.valor + "'");
        DebtDb db;
        RegistroCupon r = Cupon();
        r[c.slot] = c.valor;
        EXPECT_EQ(db.form.GuardarCupon(db.q, "", r, "ACC"), "");
        EXPECT_EQ(db.Count("CUPONES"), 0);
        EXPECT_EQ(db.Errors("UG_01"), 1);

        // A rewrite refused leaves the stored row as it was.
        const std::string id = db.form.GuardarCupon(db.q, "", Cupon(), "ACC");
        ASSERT_FALSE(id.empty());
        EXPECT_EQ(db.form.GuardarCupon(db.q, id, r, "ACC"), "");
        EXPECT_EQ(db.Scalar("SELECT cup_valor||'|'||cup_cantidad||'|'||cup_avisar||'|'||cup_tiene_foto FROM CUPONES"),
                  "2.5|3|1|0");
    }
}

TEST(CouponStore, ARefusedStatementAnswersNothing) {
    DebtDb db;
    db.Exec("CREATE TRIGGER refuse BEFORE INSERT ON CUPONES BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_EQ(db.form.GuardarCupon(db.q, "", Cupon(), "ACC"), "");
    EXPECT_EQ(db.Errors("UG_01"), 1);
    EXPECT_EQ(db.Count("CUPONES"), 0);
}

TEST(CouponValues, TypedNumbersAndStoredExpiries) {
    EXPECT_EQ(ValorCuponSQL(" 2,5 "), "2.5");
    EXPECT_EQ(ValorCuponSQL("10"), "10");
    for (const char* malo : {"", " ", "2,5,1", "1e3", "abc", "1.2.3"}) EXPECT_EQ(ValorCuponSQL(malo), "") << malo;

    EXPECT_EQ(CantidadCuponSQL(" 3 "), "3");
    EXPECT_EQ(CantidadCuponSQL("007"), "7");
    for (const char* malo : {"", "0", "000", "2,5", "1.0", "-1", "1234567890", "x"})
        EXPECT_EQ(CantidadCuponSQL(malo), "") << malo;

    EXPECT_EQ(DiaExpiracion("2026-03-07", false), EncodeDate(2026, 3, 7));
    EXPECT_EQ(DiaExpiracion("2026-03-07 00:00:00", false), EncodeDate(2026, 3, 7));
    EXPECT_EQ(DiaExpiracion("2026-03-07", true), std::nullopt);
    EXPECT_EQ(DiaExpiracion("", false), std::nullopt);
    EXPECT_EQ(DiaExpiracion("2026-02-30", false), std::nullopt);
    EXPECT_EQ(DiaExpiracion("soon", false), std::nullopt);

    // Whole hours to the day's start, truncated.
    const auto dia = EncodeDate(2026, 3, 10);
    EXPECT_EQ(HorasHasta(dia, EncodeDateTime(2026, 3, 7, 10, 0, 0)), 62);
    EXPECT_EQ(HorasHasta(dia, EncodeDateTime(2026, 3, 7, 7, 0, 0)), 65);
    EXPECT_EQ(HorasHasta(dia, EncodeDateTime(2026, 3, 9, 0, 0, 1)), 23);
    EXPECT_EQ(HorasHasta(dia, EncodeDateTime(2026, 3, 9, 0, 0, 0)), 24);
}
