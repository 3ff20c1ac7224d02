/*
 * Builds the five report templates of the notes as data: the complete note on plain paper, the
 * values-only print for pre-printed note forms, the payment plan, the single collection receipt
 * and the lump collection receipt. Each builder makes a ReportDefinition with one page, fills its
 * bands through BandBuilder or the shared helpers of sablonortak.h, and places every object at
 * fixed coordinates. Object texts hold bracketed expressions such as [MdataList."VADE"] or
 * [SENET_YERI], which the report engine resolves against the data sources and variables the
 * windows register under those names. SenetSablonlari hands all five back in one list.
 */
#include "senetsablonlari.h"

#include "sablonortak.h"

using namespace Sablon;

namespace {

// The wording of the note, with the settings values in their places. The
// amount in words carries its currency ("DÖRTYÜZ TL"), so no currency word
// follows it here.
QString noteWording()
{
    // The seven ALAN fields come from the note settings row (SayarList), while VADE and YAZI come
    // from the print table. The bsenet fields Alan1 to Alan7 print these same settings values into
    // the blanks of a pre-printed form.
    return QStringLiteral(
        "İş bu emre muharrer senedim[SayarList.\"ALAN1\"] mukabilinde "
        "[MdataList.\"VADE\"] tarihinde Sayın : [SayarList.\"ALAN2\"] veyahut "
        "emrühavale[SayarList.\"ALAN3\"] yukarıda yazılı [MdataList.\"YAZI\"] "
        "ödeyeceği[SayarList.\"ALAN4\"]. Bedeli [SayarList.\"ALAN5\"] ahzolunmuştur. "
        "İşbu bono vadesinde ödenmediği takdirde müteakip bonolarında muacceliyet "
        "kesbedeceğini, ihtilaf vukuunda [SayarList.\"ALAN6\"] mahkemelerinin selahiyetini "
        "şimdiden kabul eyleri[SayarList.\"ALAN7\"].");
}

// The complete note on plain paper, two to an A4 sheet. Besides the wording it
// carries what makes it a bono: the date and place of issue (the voucher's
// date; the place the note printing window answers as SENET_YERI), the place
// of payment, and the issuer's signature.
ReportDefinition mSenet()
{
    ReportDefinition d;
    // This is the name the note printing window uses for complete notes; the pre-printed form
    // variant is "bsenet".
    d.name = QStringLiteral("msenet");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // Prints one band per record of MdataList, so there is one note per ticked row. The frame runs
    // from 2 to 132 and the cut line sits at 136, so each note and its cut line fit inside the
    // band's 138.5.
    BandBuilder b(QStringLiteral("MasterData1"), BandType::MasterData, 138.5,
                  QStringLiteral("MdataList"));
    // Empty text, so this object draws only the thick outer frame around the whole note.
    auto &box = b.text(QStringLiteral("Cerceve"), 0, 2, w, 130, QString());
    box.frame = FrameAll;
    box.frameWidth = 1.5;
    auto &title =
        b.text(QStringLiteral("SenetBaslik"), 0, 4, w, 8, QStringLiteral("SENET (BONO)"), 15);
    title.font.bold = true;
    title.hAlign = HAlign::Center;

    // The title occupies 4 to 12, so the boxes start just under it: captions run from 13 to 19 and
    // values from 19 to 27.
    const double boxTop = 13;
    const struct
    {
        const char *caption;
        const char *value;
        const char *format;
        double x, width;
    } heads[] = {
        {"Ödeme Tarihi", "[MdataList.\"VADE\"]", "", 6, 50},
        {"Tutar", "[MdataList.\"TUTAR\"]", "%2.2m", 62, 66},
        {"No", "[MdataList.\"SNO\"]", "", 134, 50},
    };
    // Numbers the objects Etiket1 to Etiket3 and Deger1 to Deger3, giving each caption and value
    // its own name.
    int i = 1;
    for (const auto &h : heads) {
        auto &c = b.text(QStringLiteral("Etiket%1").arg(i), h.x, boxTop, h.width, 6,
                         QString::fromUtf8(h.caption), 9);
        c.font.bold = true;
        c.hAlign = HAlign::Center;
        c.fillColor = shade;
        c.frame = FrameAll;
        auto &v = b.text(QStringLiteral("Deger%1").arg(i), h.x, boxTop + 6, h.width, 8,
                         QString::fromUtf8(h.value), 12);
        v.font.bold = true;
        v.hAlign = HAlign::Center;
        v.frame = FrameAll;
        // Only Tutar carries a format here ("%2.2m"); the date and number boxes get an empty one.
        v.displayFormat = QString::fromUtf8(h.format);
        ++i;
    }

    // Date and place of issue, place of payment.
    const struct
    {
        const char *name;
        const char *content;
        double x, width;
        HAlign align;
    } issue[] = {
        {"DuzenlemeTarihi", "Düzenleme Tarihi : [FisList.\"TARIH\"]", 6, 58, HAlign::Left},
        {"DuzenlemeYeri", "Düzenleme Yeri : [SENET_YERI]", 64, 60, HAlign::Center},
        {"OdemeYeri", "Ödeme Yeri : [SENET_YERI]", 124, 60, HAlign::Right},
    };
    // The three cells tile the row with no gap: 6+58 = 64, 64+60 = 124, 124+60 = 184. That is the
    // same right edge as the No box (134+50). With wrapping off, each stays on its single 6-high
    // line at y 30.
    for (const auto &r : issue) {
        auto &t = b.text(QString::fromLatin1(r.name), r.x, 30, r.width, 6,
                         QString::fromUtf8(r.content), 9.5);
        t.hAlign = r.align;
        t.wordWrap = false;
    }

    // Starts at x 6 and is w-12 wide, leaving 6 on each side. It runs 32 high, from 38 to 70, just
    // above the debtor heading at 72.
    auto &text = b.text(QStringLiteral("SenetMetni"), 6, 38, w - 12, 32, noteWording(), 10.5);
    text.hAlign = HAlign::Justify;
    text.vAlign = VAlign::Top;
    // Applies to the dates the wording shows, such as VADE, which print with the month spelled
    // out. The boxes above show VADE without a format.
    text.displayFormat = QStringLiteral("dd mmmm yyyy");

    // The issuer (the debtor), his addresses beside his name, and the guarantor.
    const double y = 72;
    auto &head = b.text(QStringLiteral("BorcluBaslik"), 6, y, 110, 6,
                        QStringLiteral("BORÇLU (DÜZENLEYEN)"), 9.5);
    head.font.bold = true;
    head.frame = FrameBottom;
    const struct
    {
        const char *name;
        const char *content;
        double height;
    } debtor[] = {
        {"Adi", "Adı Soyadı : [MdataList.\"ADI\"]", 5.5},
        {"AdresEv", "Ev Adresi : [MdataList.\"ADRESEV\"]", 9},
        {"AdresIs", "İş Adresi : [MdataList.\"ADRESIS\"]", 9},
        {"Vergi", "V.D. : [MdataList.\"VD\"]   V.No / T.C. : [MdataList.\"VNO\"]", 5.5},
        {"Kefil", "Kefil : [MdataList.\"KEFIL\"]", 5.5},
    };
    // The rows stack downward from 79: Adi at 79, AdresEv at 84.5, AdresIs at 93.5, Vergi at 102.5
    // and Kefil at 108, ending at 113.5. The two addresses get 9 so they have room for two lines.
    double dy = y + 7;
    for (const auto &r : debtor) {
        auto &t = b.text(QString::fromLatin1(r.name), 6, dy, 110, r.height,
                         QString::fromUtf8(r.content), 9);
        t.vAlign = VAlign::Top;
        dy += r.height;
    }
    // The boxes sit at x 120 and 154 and are 30 wide, so they end at 150 and 184. The areas run
    // from 79 to 114, level with the debtor rows beside them.
    for (const auto &[name, caption, x] : {std::tuple{"ImzaBorclu", "Borçlu İmza", 120.0},
                                           std::tuple{"ImzaKefil", "Kefil İmza", 154.0}}) {
        auto &s = b.text(QString::fromLatin1(name), x, y, 30, 6, QString::fromUtf8(caption), 9);
        s.font.bold = true;
        s.hAlign = HAlign::Center;
        auto &area =
            b.text(QString::fromLatin1(name) + QStringLiteral("Alan"), x, y + 7, 30, 35, QString());
        area.frame = FrameAll;
        area.frameWidth = 0.5;
    }
    // A thin line across the full width at 136, below the frame's end at 132 and inside the 138.5
    // band, so that each note can be cut apart.
    b.line(QStringLiteral("KesmeCizgisi"), 0, 136, w, 0, 0.3);
    p.bands.append(b.band());
    d.pages.append(p);
    return d;
}

ReportDefinition bSenet()
{
    ReportDefinition d;
    // Prints only the values, each placed into a blank of a pre-printed form; the paper size below
    // is that form's.
    d.name = QStringLiteral("bsenet");
    // Shown before printing. Each button pairs the object name MemoAdres with a new text, so that
    // name must match the MemoAdres object built at the end of this function.
    DialogPage dialog;
    dialog.name = QStringLiteral("AdresSorusu");
    dialog.caption = QStringLiteral("Lütfen Cevaplayınız..");
    dialog.question = QStringLiteral("Senette Hangi Adres Kullanılsın ?");
    dialog.buttons.append(
        {QStringLiteral("IsAdresiBtn"),
         QStringLiteral("İş Adresi"),
         {{QStringLiteral("MemoAdres"), QStringLiteral("[MdataList.\"ADRESIS\"]")}}});
    dialog.buttons.append(
        {QStringLiteral("EvAdresiBtn"),
         QStringLiteral("Ev Adresi"),
         {{QStringLiteral("MemoAdres"), QStringLiteral("[MdataList.\"ADRESEV\"]")}}});
    d.dialogs.append(dialog);

    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    // A 201 by 109 page holding one 89-high band per MdataList record.
    p.paperWidth = 201;
    p.paperHeight = 109;
    BandBuilder b(QStringLiteral("MasterData1"), BandType::MasterData, 89,
                  QStringLiteral("MdataList"));
    b.band().fullHeight = true;
    const struct
    {
        const char *name;
        double x, y, w;
        const char *content;
        const char *format;
        double size;
        bool bold;
    } fields[] = {
        // 1: under "Ödeme Tarihi", "Tutar", "No"
        {"Vade", 4, 7, 40, "[MdataList.\"VADE\"]", "", 11, true},
        {"Tutar", 66, 7, 50, "[MdataList.\"TUTAR\"]", "%2.2m", 11, true},
        {"Sno", 140, 7, 38, "[MdataList.\"SNO\"]", "", 11, true},
        // 2: after "senedim", before "tarihinde"
        {"Alan1", 47, 20, 12, "[SayarList.\"ALAN1\"]", "", 10, false},
        {"VadeUzun", 84, 20, 44, "[MdataList.\"VADE\"]", "dd mmmm yyyy", 10, false},
        // 3: after "Sayın :", after "emrühavale"
        {"Alan2", 17, 27, 110, "[SayarList.\"ALAN2\"]", "", 10, false},
        {"Alan3", 162, 27, 15, "[SayarList.\"ALAN3\"]", "", 10, false},
        // 4: the amount in words
        {"Yazi", 30, 34, 125, "[MdataList.\"YAZI\"]", "", 10, true},
        // 5: after "ödeyeceği", after "Bedeli"
        {"Alan4", 22, 41, 12, "[SayarList.\"ALAN4\"]", "", 10, false},
        {"Alan5", 52, 41, 30, "[SayarList.\"ALAN5\"]", "", 10, false},
        // 6: after "ihtilaf vukuunda"
        {"Alan6", 108, 48, 55, "[SayarList.\"ALAN6\"]", "", 10, false},
        // 7: after "kabul eyleri"
        {"Alan7", 88, 55, 12, "[SayarList.\"ALAN7\"]", "", 10, false},
        // 8: the debtor
        {"Adi", 14, 63, 100, "[MdataList.\"ADI\"]", "", 10, true},
        {"VdVno", 14, 79, 100, "[MdataList.\"VD\"]  [MdataList.\"VNO\"]", "", 9, false},
        {"Kefil", 14, 84, 100, "[MdataList.\"KEFIL\"]", "", 9, false},
        // Beside the debtor: the date and place of issue and the place of
        // payment, which the form asks for like any bono.
        {"DuzenlemeTarihi", 122, 63, 58, "[FisList.\"TARIH\"]", "", 10, false},
        {"DuzenlemeYeri", 122, 69, 58, "[SENET_YERI]", "", 10, false},
        {"OdemeYeri", 122, 75, 58, "[SENET_YERI]", "", 10, false},
    };
    // The form's lines sit 7 apart (y 7, 20, 27, 34, 41, 48, 55). Each field is 5 high with
    // wrapping off, so a long value stays on its own line instead of running onto the next printed
    // one. Bold and format come from the table row; only Tutar and VadeUzun have a format.
    for (const auto &fl : fields) {
        auto &t = b.text(QString::fromLatin1(fl.name), fl.x, fl.y, fl.w, 5,
                         QString::fromUtf8(fl.content), fl.size);
        t.displayFormat = QString::fromUtf8(fl.format);
        t.font.bold = fl.bold;
        t.wordWrap = false;
    }
    // The address prints the home address unless the work address is chosen.
    auto &adres = b.text(QStringLiteral("MemoAdres"), 14, 68.5, 100, 10,
                         QStringLiteral("[MdataList.\"ADRESEV\"]"), 9);
    adres.vAlign = VAlign::Top;
    p.bands.append(b.band());
    d.pages.append(p);
    return d;
}

ReportDefinition odemePlan()
{
    ReportDefinition d;
    // The notes list previews and edits the template under this name.
    d.name = QStringLiteral("OdemePlan");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // Starts at height 0. companyHeader returns where the company block ends, and the band is then
    // sized to reach 9 past that point so the title bar drawn there fits.
    BandBuilder h(QStringLiteral("PageHeader1"), BandType::PageHeader, 0);
    const double headerTop = companyHeader(h, w, true);
    h.band().height = headerTop + 9;
    titleBar(h, headerTop, w, QStringLiteral("ÖDEME PLANI"));
    p.bands.append(h.band());

    // Who and what: the customer at the left, the voucher at the right.
    BandBuilder t(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 36);
    const struct
    {
        const char *name;
        double x, y, w;
        const char *content;
        const char *format;
    } info[] = {
        {"Musteri", 0, 1, 115, "Sayın : [CariList.\"CARI_ADI\"]", ""},
        {"MusteriAdres", 0, 7, 115, "Adres : [CariList.\"EV_ADRES\"]", ""},
        {"MusteriTel", 0, 18, 115, "Tel : [CariList.\"TEL1\"]  [CariList.\"CEP_TEL\"]", ""},
        {"MusteriVergi", 0, 23.5, 115,
         "V.D. : [CariList.\"VERGI_DAIRESI\"]  V.No / T.C. : [CariList.\"VERGI_NO\"]", ""},
        {"FisNo", 122, 1, 68, "Fiş No : [FisList.\"FIS_NUM\"]", ""},
        {"FisTarihi", 122, 6.5, 68, "Fiş Tarihi : [FisList.\"TARIH\"]", ""},
        {"FisTutar", 122, 12, 68, "Toplam : [FisList.\"TUTAR\"] [FisList.\"BIRIM\"]", "%2.2n"},
        {"FisAdet", 122, 17.5, 68, "Taksit Sayısı : [FisList.\"ADET\"]", ""},
        {"FisKefil", 122, 23, 68, "Kefil : [FisList.\"KEFIL\"]", ""},
    };
    // MusteriAdres gets 11, running from 7 to 18 where the phone line starts. The other objects
    // get 5.5.
    for (const auto &i : info) {
        auto &o = t.text(QString::fromLatin1(i.name), i.x, i.y, i.w,
                         QLatin1String(i.name) == QLatin1String("MusteriAdres") ? 11 : 5.5,
                         QString::fromUtf8(i.content), 9.5);
        o.displayFormat = QString::fromUtf8(i.format);
        o.vAlign = VAlign::Top;
    }
    // objects[0] is Musteri only because it comes first in info and nothing was added to this band
    // before it. Reordering info would make another line bold.
    t.band().objects[0].font.bold = true;
    // Runs from 29.5 to 35, the last line inside the 36-high band.
    auto &aciklama = t.text(QStringLiteral("FisAciklama"), 0, 29.5, w, 5.5,
                            QStringLiteral("Açıklama : [FisList.\"ACIKLAMA\"]"), 9);
    aciklama.wordWrap = false;
    p.bands.append(t.band());

    // The widths add up to 190: 12+20+24+27+27+27+13+40. [Line#] numbers the rows, and the other
    // fields are bare names of SenetList, which is handed to dataBand with them.
    const QList<Column> cols = {
        {QStringLiteral("S.No"), QStringLiteral("[Line#]"), 12, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 20, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 24, Column::Date},
        {QStringLiteral("Tutar"), QStringLiteral("TUTAR"), 27, Column::Money},
        {QStringLiteral("Ödenen"), QStringLiteral("TAHSIL"), 27, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN"), 27, Column::Money},
        {QStringLiteral("Birim"), QStringLiteral("BIRIM"), 13, Column::Center},
        {QStringLiteral("Açıklama"), QStringLiteral("ACIKLAMA"), 40, Column::Text},
    };
    p.bands.append(columnHeader(cols));
    p.bands.append(
        dataBand(QStringLiteral("MasterData1"), QStringLiteral("SenetList"), cols, QString()));
    // Sums only TUTAR, TAHSIL and KALAN. The band's height is raised to 40 to make room for the
    // signature lines.
    ReportBand sum =
        totals(QStringLiteral("ReportSummary1"), BandType::ReportSummary, QStringLiteral("Toplam"),
               QStringLiteral("SenetList"), QStringLiteral("MasterData1"), cols,
               {QStringLiteral("TUTAR"), QStringLiteral("TAHSIL"), QStringLiteral("KALAN")},
               QStringLiteral("Toplam"), false);
    sum.height = 40;
    // Two 50-wide captions at y 20, from x 10 to 60 and from 130 to 180. FrameTop draws the line
    // to sign on above each caption.
    for (const auto &[name, caption, x] : {std::tuple{"ImzaMusteri", "Müşteri İmza", 10.0},
                                           std::tuple{"ImzaFirma", "Firma Kaşe - İmza", 130.0}}) {
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.text = QString::fromUtf8(caption);
        o.x = x;
        o.y = 20;
        o.width = 50;
        o.height = 6;
        o.font.size = 9;
        o.font.bold = true;
        o.hAlign = HAlign::Center;
        o.frame = FrameTop;
        sum.objects.append(o);
    }
    p.bands.append(sum);
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

ReportDefinition tahMak()
{
    ReportDefinition d;
    d.name = QStringLiteral("TahMak");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    p.paperWidth = 210; // A5 landscape
    p.paperHeight = 148;
    const double w = p.printableWidth();
    // Puts the whole receipt in one 128-high ReportTitle band instead of a data band, so every
    // object is placed by hand.
    BandBuilder b(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 128);
    const double headerTop = companyHeader(b, w, true);
    titleBar(b, headerTop, w, QStringLiteral("TAHSİLAT MAKBUZU"));
    // What follows the title moves down with the company block.
    const double dy = headerTop - 25;
    // The y values below assume the company block ends at 25. For example, if headerTop is 31,
    // then dy is 6 and MakbuzNo moves from 36 to 42.
    const struct
    {
        const char *name;
        double x, y, w;
        const char *content;
        const char *format;
        bool bold;
    } lines[] = {
        {"MakbuzNo", 120, 36, 70, "Makbuz No : [TahsilList.\"MAKBUZ_NO\"]", "", true},
        {"MakbuzTarih", 120, 42, 70, "Tahsilat Tarihi : [TahsilList.\"TARIH\"]", "", false},
        {"Musteri", 0, 36, 115, "Sayın : [CariList.\"CARI_ADI\"]", "", true},
        {"MusteriAdres", 0, 42, 115, "[CariList.\"EV_ADRES\"]", "", false},
        {"Beyan", 0, 55, w,
         "Aşağıda bilgileri yazılı senedinize karşılık [TahsilList.\"TUTAR\"] "
         "[SenetList.\"BIRIM\"] "
         "tahsil edilmiştir.",
         "%2.2n", false},
        // With a late-payment penalty, what went to the note and the penalty
        // on lines of their own (empty without one).
        {"SenetKismi", 0, 86, w, "[SENET_KISMI]", "", false},
        {"GecikmeCezasi", 0, 91.5, w, "[GECIKME_CEZASI]", "", false},
    };
    for (const auto &l : lines) {
        // MusteriAdres gets 10, running from 42 to 52 with dy at 0, before Beyan at 55. The other
        // lines get 5.5.
        auto &o = b.text(QString::fromLatin1(l.name), l.x, l.y + dy, l.w,
                         QLatin1String(l.name) == QLatin1String("MusteriAdres") ? 10 : 5.5,
                         QString::fromUtf8(l.content), 10);
        o.displayFormat = QString::fromUtf8(l.format);
        o.font.bold = l.bold;
        o.vAlign = VAlign::Top;
    }
    // The field goes straight into a cell's text, so each is a full bracketed expression naming
    // its list. The payment plan instead hands bare names to dataBand. The widths add up to 190:
    // 30+25+30+35+35+35.
    const QList<Column> cols = {
        {QStringLiteral("Fiş No"), QStringLiteral("[FisList.\"FIS_NUM\"]"), 30, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("[SenetList.\"TAKSIT\"]"), 25, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("[SenetList.\"VADE_TARIHI\"]"), 30,
         Column::Date},
        {QStringLiteral("Senet Tutarı"),
         QStringLiteral("[SenetList.\"TUTAR\"] [SenetList.\"BIRIM\"]"), 35, Column::Money},
        {QStringLiteral("Tahsil Edilen"),
         QStringLiteral("[TahsilList.\"TUTAR\"] [SenetList.\"BIRIM\"]"), 35, Column::Money},
        {QStringLiteral("Kalan"), QStringLiteral("[SenetList.\"KALAN\"] [SenetList.\"BIRIM\"]"), 35,
         Column::Money},
    };
    // x runs through 0, 30, 55, 85, 120 and 155, and the last column ends at 190.
    double x = 0;
    int i = 1;
    for (const Column &c : cols) {
        auto &cap = b.text(QStringLiteral("Sutun%1").arg(i), x, 64 + dy, c.width, 6, c.caption, 9);
        cap.font.bold = true;
        cap.hAlign = HAlign::Center;
        cap.fillColor = shade;
        cap.frame = FrameAll;
        // With dy at 0, captions run from 64 to 70 and the values sit right under them, from 70 to
        // 77.
        auto &v = b.text(QStringLiteral("Deger%1").arg(i), x, 70 + dy, c.width, 7, c.field, 10);
        styleCell(v, c.kind);
        v.frame = FrameAll;
        v.wordWrap = false;
        // Only the three amount columns are bold.
        if (c.kind == Column::Money)
            v.font.bold = true;
        x += c.width;
        ++i;
    }
    // Sits at 80+dy, between the table's end at 77 and the penalty lines at 86 and 91.5.
    b.text(QStringLiteral("Aciklama"), 0, 80 + dy, w, 5.5,
           QStringLiteral("Açıklama : [TahsilList.\"ACIKLAMA\"]"), 9)
        .wordWrap = false;
    // Two 60-wide captions at 112+dy, ending at 70 and 180. With dy at 0 they end at 118, inside
    // the 128 band.
    for (const auto &[name, caption, x0] :
         {std::tuple{"ImzaOdeyen", "Ödeyen", 10.0},
          std::tuple{"ImzaTahsilEden", "Tahsil Eden (Kaşe - İmza)", 120.0}}) {
        auto &s =
            b.text(QString::fromLatin1(name), x0, 112 + dy, 60, 6, QString::fromUtf8(caption), 9);
        s.font.bold = true;
        s.hAlign = HAlign::Center;
        s.frame = FrameTop;
    }
    p.bands.append(b.band());
    d.pages.append(p);
    return d;
}

// The receipt of a lump payment: one line for each note it reached, with the
// penalty paid on it, the total and the amount in words. Its rows come from
// the window that wrote the payment (TopluTahsilList), its heading from the
// same (TopluMakbuzList).
ReportDefinition topluMakbuz()
{
    ReportDefinition d;
    d.name = QStringLiteral("TopluMakbuz");
    ReportPage p = ReportDefinition::newPage(QStringLiteral("Page1"));
    const double w = p.printableWidth();
    // Starts at height 0 and gets its real height once the last line's position is known.
    BandBuilder b(QStringLiteral("ReportTitle1"), BandType::ReportTitle, 0);
    const double headerTop = companyHeader(b, w, true);
    titleBar(b, headerTop, w, QStringLiteral("TOPLU TAHSİLAT MAKBUZU"));
    // Every line's y below is an offset from y0, which lies 11 past the end of the company block,
    // after the title bar.
    const double y0 = headerTop + 11;
    const struct
    {
        const char *name;
        double x, y, w, h;
        const char *content;
        const char *format;
        bool bold;
    } lines[] = {
        {"MakbuzNo", w - 70, 0, 70, 5.5, "Makbuz No : [TopluMakbuzList.\"MAKBUZ_NO\"]", "", true},
        {"MakbuzTarih", w - 70, 6, 70, 5.5, "Tahsilat Tarihi : [TopluMakbuzList.\"TARIH\"]", "",
         false},
        {"Musteri", 0, 0, w - 75, 5.5, "Sayın : [CariList.\"CARI_ADI\"]", "", true},
        {"MusteriAdres", 0, 6, w - 75, 10, "[CariList.\"EV_ADRES\"]", "", false},
        {"Beyan", 0, 19, w, 5.5,
         "Aşağıda bilgileri yazılı senetlerinize karşılık toplam [TopluMakbuzList.\"TOPLAM\"] "
         "[TopluMakbuzList.\"BIRIM\"] tahsil edilmiştir.",
         "%2.2n", false},
    };
    // MakbuzNo and MakbuzTarih are right-aligned to the edge at w-70 and are 70 wide. The customer
    // lines are w-75 wide, leaving a 5 gap between the two columns.
    for (const auto &l : lines) {
        auto &o = b.text(QString::fromLatin1(l.name), l.x, y0 + l.y, l.w, l.h,
                         QString::fromUtf8(l.content), 10);
        o.displayFormat = QString::fromUtf8(l.format);
        o.font.bold = l.bold;
        o.vAlign = VAlign::Top;
    }
    // Beyan ends at y0+24.5 (19+5.5), so y0+27 leaves a small gap before the column header.
    b.band().height = y0 + 27;
    p.bands.append(b.band());

    // The widths add up to 190: 10+22+16+22+24+22+24+24+26. The rows come from TopluTahsilList,
    // one for each note the payment reached.
    const QList<Column> cols = {
        {QStringLiteral("S.No"), QStringLiteral("[Line#]"), 10, Column::Center},
        {QStringLiteral("Fiş No"), QStringLiteral("FIS_NUM"), 22, Column::Center},
        {QStringLiteral("Taksit"), QStringLiteral("TAKSIT"), 16, Column::Center},
        {QStringLiteral("Vade Tarihi"), QStringLiteral("VADE_TARIHI"), 22, Column::Date},
        {QStringLiteral("Kalan"), QStringLiteral("KALAN_ONCE"), 24, Column::Money},
        {QStringLiteral("Gec. Cezası"), QStringLiteral("GECIKME"), 22, Column::Money},
        {QStringLiteral("Senede"), QStringLiteral("ANA_PARA"), 24, Column::Money},
        {QStringLiteral("Ödenen"), QStringLiteral("TUTAR"), 24, Column::Money},
        {QStringLiteral("Kalan (Sonra)"), QStringLiteral("KALAN"), 26, Column::Money},
    };
    p.bands.append(columnHeader(cols));
    p.bands.append(dataBand(QStringLiteral("MasterData1"), QStringLiteral("TopluTahsilList"), cols,
                            QString()));
    // Sums GECIKME, ANA_PARA and TUTAR; the two balance columns, KALAN_ONCE and KALAN, are not
    // summed. The last argument is the heading's currency.
    ReportBand sum =
        totals(QStringLiteral("ReportSummary1"), BandType::ReportSummary, QStringLiteral("Toplam"),
               QStringLiteral("TopluTahsilList"), QStringLiteral("MasterData1"), cols,
               {QStringLiteral("GECIKME"), QStringLiteral("ANA_PARA"), QStringLiteral("TUTAR")},
               QStringLiteral("Toplam"), false, QStringLiteral("[TopluMakbuzList.\"BIRIM\"]"));
    sum.height = 52;
    {
        // o is reused for the second line. It keeps x 0, width w and height 5.5 from the first and
        // changes only its name, text, y, font and wrapping.
        ReportObject o;
        o.name = QStringLiteral("Yazi");
        o.text = QStringLiteral("Yalnız : [TopluMakbuzList.\"YAZI\"]");
        o.x = 0;
        o.y = 9;
        o.width = w;
        o.height = 5.5;
        o.font.size = 10;
        o.font.bold = true;
        sum.objects.append(o);
        o.name = QStringLiteral("Aciklama");
        o.text = QStringLiteral("Açıklama : [TopluMakbuzList.\"ACIKLAMA\"]");
        o.y = 15;
        o.font.bold = false;
        o.font.size = 9;
        o.wordWrap = false;
        sum.objects.append(o);
    }
    // Two 60-wide captions at y 38, ending at 70 and 180, inside the 52-high summary band.
    for (const auto &[name, caption, x] :
         {std::tuple{"ImzaOdeyen", "Ödeyen", 10.0},
          std::tuple{"ImzaTahsilEden", "Tahsil Eden (Kaşe - İmza)", 120.0}}) {
        ReportObject o;
        o.name = QString::fromLatin1(name);
        o.text = QString::fromUtf8(caption);
        o.x = x;
        o.y = 38;
        o.width = 60;
        o.height = 6;
        o.font.size = 9;
        o.font.bold = true;
        o.hAlign = HAlign::Center;
        o.frame = FrameTop;
        sum.objects.append(o);
    }
    p.bands.append(sum);
    p.bands.append(pageFooter(w));
    d.pages.append(p);
    return d;
}

} // namespace

QList<Rapor::ReportDefinition> SenetSablonlari()
{
    // Returns the five templates in this order. The windows ask for them by name: "OdemePlan" and
    // "TahMak" from the notes list, and "msenet" and "bsenet" from note printing.
    return {mSenet(), bSenet(), odemePlan(), tahMak(), topluMakbuz()};
}
