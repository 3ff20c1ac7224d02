/* Kelvasa database schema. Run with isql on a freshly created database:
     CREATE DATABASE '<file>' ... DEFAULT CHARACTER SET WIN1254;
   then: isql-fb -ch UTF8 -i schema.sql <file>

   Derived values are kept by the database itself, for every insert, update
   and delete, whoever makes it:
   - TAHSILAT triggers raise and lower SENET.TAHSIL by the difference;
   - SENET keeps its own KALAN and DURUM, and its voucher's TUTAR, ODENEN and
     KALAN are the sums of its notes, each change of a note passed on as its
     difference;
   - FISLER passes every change of its amounts on to its customer
     (CARI.BORC, ALACAK, BAKIYE) by the difference and sets CARI.DURUM.

   CARI.DURUM: 2 = no voucher (a new customer, or all vouchers deleted),
               1 = something still due (BAKIYE > 0),
               0 = has vouchers and everything is paid.

   Deleting a voucher or a customer removes its dependants (the before-delete
   triggers below); a note with collections cannot be deleted on its own.
   While the dependants go, the context variables KLV_FIS_SIL and
   KLV_CARI_SIL name the row being deleted, so that the totals of a row that
   is going away are not adjusted on the way; KLV_FIS_YAZIM likewise names a
   voucher whose notes are being written in one go and summed once, and
   KLV_TOPLU_YAZIM holds back every voucher's sums while one call writes many
   notes' changes, which it sums at its end.

   A restructuring closes open notes (SENET.YAPILANDIRMA_FIS_NO names the new
   voucher that took over what was left on them): such a note is neither paid
   nor open (DURUM 2, KALAN 0), what was left on it is in YAPILANDIRILAN, and
   its collected total no longer moves. A voucher's YAPILANDIRILAN is the sum
   of its notes'; the customer's BORC counts a voucher without it, since the
   new voucher owes it now. Deleting the new voucher opens the old notes again,
   but not once something was collected on it; a voucher whose notes were
   restructured goes only after the voucher that took them over.

   TAHSILAT.TOPLU_NO groups the collections of one lump payment (one receipt). */

SET SQL DIALECT 3;
SET AUTODDL ON;

CREATE DOMAIN DM_BOOLEAN AS VARCHAR(1);
CREATE DOMAIN DM_DATE AS DATE;
CREATE DOMAIN DM_STR5 AS VARCHAR(5);
CREATE DOMAIN DM_STR10 AS VARCHAR(10);
CREATE DOMAIN DM_STR20 AS VARCHAR(20);
CREATE DOMAIN DM_STR250 AS VARCHAR(250);
CREATE DOMAIN DM_YTL AS NUMERIC(15,2);

CREATE TABLE CARI (
    CARI_NO       INTEGER NOT NULL,
    CARI_ADI      VARCHAR(50),
    TEL1          VARCHAR(20),
    TEL2          VARCHAR(20),
    TEL3          VARCHAR(20),
    CEP_TEL       VARCHAR(20),
    VERGI_DAIRESI VARCHAR(30),
    VERGI_NO      VARCHAR(15),
    EV_ADRES      VARCHAR(100),
    IS_ADRES      VARCHAR(100),
    ACIKLAMA      VARCHAR(250),
    BORC          DM_YTL,
    ALACAK        DM_YTL,
    BAKIYE        DM_YTL,
    DURUM         INTEGER,
    KARA          DM_BOOLEAN,
    CONSTRAINT PK_CARI PRIMARY KEY (CARI_NO)
);

CREATE TABLE FISLER (
    FIS_NO         INTEGER NOT NULL,
    CARI_NO        INTEGER,
    CARI_ADI       VARCHAR(50),
    FIS_NUM        VARCHAR(20),
    TARIH          DM_DATE,
    TUTAR          DM_YTL,
    ODENEN         DM_YTL,
    KALAN          DM_YTL,
    ACIKLAMA       VARCHAR(250),
    BASLAMA_TARIHI DM_DATE,
    BITIS_TARIHI   DM_DATE,
    ADET           INTEGER,
    KEFIL          VARCHAR(50),
    AISLE          DM_BOOLEAN,
    BIRIM          DM_STR5,
    YAPILANDIRILAN DM_YTL,
    CONSTRAINT PK_FISLER PRIMARY KEY (FIS_NO),
    CONSTRAINT FK_FISLER_CARI FOREIGN KEY (CARI_NO) REFERENCES CARI (CARI_NO)
);

CREATE TABLE SENET (
    SENET_NO      INTEGER NOT NULL,
    S_NO          VARCHAR(10),
    ACIKLAMA      VARCHAR(100),
    CARI_NO       INTEGER,
    TUTAR         DM_YTL,
    KAYIT_TARIHI  DM_DATE,
    VADE_TARIHI   DM_DATE,
    TAKSIT        VARCHAR(10),
    TAHSIL        DM_YTL,
    KALAN         DM_YTL,
    DURUM         INTEGER,
    CARI_ADI      VARCHAR(50),
    FIS_NO        INTEGER,
    GEC_YUZDESI   NUMERIC(15,2),
    GECIKME       DM_YTL,
    OZEL_ACIKLAMA DM_STR250,
    BIRIM         DM_STR5,
    YAPILANDIRMA_FIS_NO INTEGER,
    YAPILANDIRILAN      DM_YTL,
    CONSTRAINT PK_SENET PRIMARY KEY (SENET_NO),
    CONSTRAINT FK_SENET_FISLER FOREIGN KEY (FIS_NO) REFERENCES FISLER (FIS_NO),
    CONSTRAINT FK_SENET_CARI FOREIGN KEY (CARI_NO) REFERENCES CARI (CARI_NO),
    CONSTRAINT FK_SENET_YAPILANDIRMA FOREIGN KEY (YAPILANDIRMA_FIS_NO) REFERENCES FISLER (FIS_NO)
);
CREATE INDEX IX_SENET_VADE ON SENET (VADE_TARIHI);
/* The open notes per currency by due date: the overdue follow-up reads
   only these, the longest late first. */
CREATE INDEX IX_SENET_ACIK_VADE ON SENET (DURUM, BIRIM, VADE_TARIHI);

CREATE TABLE TAHSILAT (
    TAHSILAT_NO          INTEGER NOT NULL,
    SENET_NO             INTEGER,
    TUTAR                DM_YTL,
    TARIH                DM_DATE,
    ACIKLAMA             VARCHAR(100),
    MAKBUZ_NO            VARCHAR(20),
    FIS_NO               INTEGER,
    GECIKME_YUZDESI      NUMERIC(15,2),
    GECIKME              DM_YTL,
    GECIKME_UYGULANSINMI DM_BOOLEAN,
    TOPLU_NO             INTEGER,
    CONSTRAINT PK_TAHSILAT PRIMARY KEY (TAHSILAT_NO),
    CONSTRAINT FK_TAHSILAT_SENET FOREIGN KEY (SENET_NO) REFERENCES SENET (SENET_NO),
    CONSTRAINT FK_TAHSILAT_FISLER FOREIGN KEY (FIS_NO) REFERENCES FISLER (FIS_NO)
);
CREATE INDEX IX_TAHSILAT_TARIH ON TAHSILAT (TARIH);
/* The collections of one lump payment, for its receipt. */
CREATE INDEX IX_TAHSILAT_TOPLU ON TAHSILAT (TOPLU_NO);

CREATE TABLE USERS (
    USER_ID            INTEGER NOT NULL,
    USER_ADMIN         DM_BOOLEAN NOT NULL,
    USER_NAME          DM_STR10,
    USER_PASSWORD      DM_STR10,
    HAZIR_FIS_NO       INTEGER,
    FIS_NO_HANE_SAYISI INTEGER,
    FIS_NO_EK          DM_STR5,
    FIS_NO_EK_NEREYE   DM_STR10,
    MAKBUZ_NO          INTEGER,
    ONAY_SISTEMI       DM_BOOLEAN
);
ALTER TABLE USERS ADD CONSTRAINT PK_USERS PRIMARY KEY (USER_ID);

CREATE TABLE AYAR (
    AYAR_NO          INTEGER NOT NULL,
    HAZIR_FIS_NO     INTEGER,
    HAZIR_SENET_NO   INTEGER,
    FIS_NO_EK        VARCHAR(5),
    FIS_NO_HANE      INTEGER,
    FIS_NO_EK_NEREYE VARCHAR(10),
    TAHMAK_NO        INTEGER,
    OTO_YEDEK        DM_BOOLEAN,
    YEDEK_NE_ZAMAN   VARCHAR(1),
    YEDEK_YOLU       VARCHAR(250),
    ONAY_SISTEMI     DM_BOOLEAN,
    ONAY_TARIHI      DM_DATE,
    CONSTRAINT PK_AYAR PRIMARY KEY (AYAR_NO)
);

CREATE TABLE FIRMA (
    FIRMA_NO     INTEGER NOT NULL,
    FIRMA_UNVANI VARCHAR(100),
    TEL_1        VARCHAR(20),
    TEL_2        VARCHAR(20),
    FAKS         VARCHAR(20),
    ADRES        VARCHAR(250),
    LOGO         BLOB SUB_TYPE 0 SEGMENT SIZE 4096,
    V_D          VARCHAR(30),
    V_N          VARCHAR(15),
    CONSTRAINT PK_FIRMA PRIMARY KEY (FIRMA_NO)
);

CREATE TABLE PARABIRIM (
    BIRIM_ID  INTEGER NOT NULL,
    BIRIM_ADI DM_STR20,
    SIMGESI   DM_STR5,
    /* The words of an amount in words on a note: the main unit ("TL",
       "DOLAR") and the sub-unit ("KRŞ", "SENT"). */
    ANA_BIRIM_YAZISI DM_STR20,
    ALT_BIRIM_YAZISI DM_STR20
);
ALTER TABLE PARABIRIM ADD CONSTRAINT PK_PARABIRIM PRIMARY KEY (BIRIM_ID);

CREATE TABLE SENETAYAR (
    SAYAR_NO INTEGER NOT NULL,
    ALAN1    VARCHAR(10),
    ALAN2    VARCHAR(100),
    ALAN3    VARCHAR(10),
    ALAN4    VARCHAR(10),
    ALAN5    VARCHAR(10),
    ALAN6    VARCHAR(100),
    ALAN7    VARCHAR(10),
    CONSTRAINT PK_SENETAYAR PRIMARY KEY (SAYAR_NO)
);

/* The record history: one row for every inserted, changed or deleted row of
   the tables below, written by their triggers, whoever makes the change.
   ISLEM: E inserted, D changed, S deleted, B the history begins here, U a
   finding of the program about the database itself (TABLO 'MANTIK').
   DEGISIKLIK: the changed columns, each "column US old US new RS" (ASCII unit
   and record separators); a password is written as "*"; a finding's text. ZINCIR_SIRA,
   ONCEKI_OZET and OZET chain the rows: the program seals new rows after its
   commits, in order, each with the SHA-256 of its content and the hash before
   it; GECMIS_MUHUR keeps the end of the chain. A row not sealed yet has no
   ZINCIR_SIRA; its two hashes hold a stand-in of their sealed length, so that
   sealing rewrites the row where it lies instead of splitting it over pages,
   and so that a row taken out of the chain again is never sealed anew.
   Every index costs a page written at each commit: the time index, ending in
   GECMIS_NO, also finds a row by its number (there is no separate key). */
CREATE TABLE GECMIS (
    GECMIS_NO   BIGINT NOT NULL,
    ZAMAN       TIMESTAMP NOT NULL,
    TABLO       VARCHAR(31) NOT NULL,
    ANAHTAR     INTEGER,
    ISLEM       CHAR(1) NOT NULL,
    KULLANICI   VARCHAR(20),
    KOLTUK      VARCHAR(64),
    CARI_NO     INTEGER,
    FIS_NO      INTEGER,
    DEGISIKLIK  VARCHAR(4000),
    ZINCIR_SIRA BIGINT,
    ONCEKI_OZET VARCHAR(64),
    OZET        VARCHAR(64)
);
CREATE DESCENDING INDEX IX_GECMIS_ZAMAN ON GECMIS (ZAMAN, GECMIS_NO);
CREATE INDEX IX_GECMIS_TABLO ON GECMIS (TABLO, ANAHTAR);
CREATE INDEX IX_GECMIS_CARI ON GECMIS (CARI_NO);
CREATE INDEX IX_GECMIS_FIS ON GECMIS (FIS_NO);
CREATE UNIQUE INDEX IX_GECMIS_SIRA ON GECMIS (ZINCIR_SIRA);

CREATE TABLE GECMIS_MUHUR (
    MUHUR_NO INTEGER NOT NULL,
    SON_SIRA BIGINT,
    SON_OZET VARCHAR(64),
    CONSTRAINT PK_GECMIS_MUHUR PRIMARY KEY (MUHUR_NO)
);

/* The program's users' passwords, as salted hashes: PBKDF2-HMAC-SHA256 of the
   password's UTF-8 text with TUZ (the salt's text) over TEKRAR rounds, 32
   bytes in hex. The seats' role cannot read this table: a login hands the
   hash it worked out to GIRIS, which compares here and answers yes or no;
   KULLANICI_TUZU gives the salt and the rounds, SIFRE_BELIRLE sets a
   password. USERS.USER_PASSWORD, where the earlier versions kept the
   password in plain text, holds a mark nobody can type. */
CREATE TABLE KULLANICI_SIFRE (
    USER_ID INTEGER NOT NULL,
    TUZ     VARCHAR(32) NOT NULL,
    TEKRAR  INTEGER NOT NULL,
    OZET    VARCHAR(64) NOT NULL,
    CONSTRAINT PK_KULLANICI_SIFRE PRIMARY KEY (USER_ID),
    CONSTRAINT FK_KULLANICI_SIFRE_USERS FOREIGN KEY (USER_ID) REFERENCES USERS (USER_ID) ON DELETE CASCADE
);

/* Who logged in on which connection: written only by GIRIS after the
   password matched, read by the history. ANAHTAR is a random key GIRIS also
   puts into the connection's context: a row left by a connection of the same
   number before a restart or a restore names nobody. YONETICI is his
   administrator flag as it was at login, which holds until his next login. */
CREATE TABLE OTURUM (
    BAGLANTI  BIGINT NOT NULL,
    ANAHTAR   CHAR(36) NOT NULL,
    USER_ID   INTEGER NOT NULL,
    KULLANICI VARCHAR(20),
    YONETICI  VARCHAR(1),
    ZAMAN     TIMESTAMP,
    CONSTRAINT PK_OTURUM PRIMARY KEY (BAGLANTI)
);

/* The seats' role: what the program does at the counter, nothing more. The
   seats connect as KELVASA with it; the owner alone changes the schema. */
CREATE ROLE KELVASA_KOLTUK;

CREATE GENERATOR GEN_CARI_ID;
CREATE GENERATOR GEN_FISLER_ID;
CREATE GENERATOR GEN_SENET_ID;
CREATE GENERATOR GEN_TAHSILAT_ID;
CREATE GENERATOR GEN_USERS_ID;
CREATE SEQUENCE GEN_PARABIRIM_ID;
CREATE SEQUENCE GEN_GECMIS_ID;
CREATE SEQUENCE GEN_TOPLU_TAHSILAT_ID;

/* -- database logic: begin --
   Down to the end marker: triggers, procedures, their exceptions and the rights. The upgrade
   tool installs this same part on an older database, each CREATE as CREATE OR ALTER. */
SET TERM ^ ;

CREATE TRIGGER tahsilat_bi0 FOR TAHSILAT ACTIVE BEFORE INSERT POSITION 0
AS
begin
update senet set senet.tahsil=senet.tahsil+(new.tutar-new.gecikme) where senet.senet_no=new.senet_no;
end^

CREATE TRIGGER tahsilat_ad0 FOR TAHSILAT ACTIVE AFTER DELETE POSITION 0
AS
begin
update senet set senet.tahsil=senet.tahsil-(old.tutar-old.gecikme) where senet.senet_no=old.senet_no;
end^

CREATE EXCEPTION SENET_YAPILANDIRILDI
  'Bu senet yapılandırıldı; tahsilatı değiştirilemez. Önce yapılandırma fişi silinmelidir..'^

CREATE EXCEPTION SENET_ACIK_DEGIL
  'Yalnız açık senetler yapılandırılabilir; senet @1 açık değil..'^

/* A note's remaining amount and state always follow its face amount and
   collected total, whoever writes the row. A negative remaining amount has no
   state, as at creation. A restructured note owes nothing here any more: what
   was left on it is YAPILANDIRILAN, and its collected total stays as it was
   (but while its voucher or customer is being deleted). */
CREATE TRIGGER SENET_BIU_KALAN FOR SENET ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
begin
  if (inserting and new.TAHSIL is null) then
    new.TAHSIL = 0;
  if (new.YAPILANDIRMA_FIS_NO is null) then
  begin
    new.KALAN = coalesce(new.TUTAR, 0) - coalesce(new.TAHSIL, 0);
    if (new.KALAN > 0) then new.DURUM = 1;
    else if (new.KALAN = 0) then new.DURUM = 0;
    else new.DURUM = null;
    if (inserting or new.YAPILANDIRILAN is not null) then
      new.YAPILANDIRILAN = 0;
    exit;
  end
  if (updating and old.YAPILANDIRMA_FIS_NO is not null) then
  begin
    if (new.TAHSIL is distinct from old.TAHSIL and
        rdb$get_context('USER_TRANSACTION', 'KLV_FIS_SIL') is distinct from cast(new.FIS_NO as varchar(20)) and
        rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL') is distinct from cast(new.CARI_NO as varchar(20))) then
      exception SENET_YAPILANDIRILDI;
  end
  else if (coalesce(new.TUTAR, 0) - coalesce(new.TAHSIL, 0) <= 0) then
    exception SENET_ACIK_DEGIL using (new.SENET_NO);
  new.YAPILANDIRILAN = coalesce(new.TUTAR, 0) - coalesce(new.TAHSIL, 0);
  new.KALAN = 0;
  new.DURUM = 2;
end^

/* A voucher's amounts are the sums of its notes. FIS_TOPLA sums them again;
   the voucher row is locked first, so that no other program can commit a
   change of one of them between the sum and the write. */
CREATE PROCEDURE FIS_TOPLA (P_FIS_NO INTEGER)
AS
declare variable kilit integer;
declare variable t_tutar numeric(18,2);
declare variable t_tahsil numeric(18,2);
declare variable t_kalan numeric(18,2);
declare variable t_yapilandirilan numeric(18,2);
begin
  if (P_FIS_NO is null) then
    exit;
  if (rdb$get_context('USER_TRANSACTION', 'KLV_FIS_SIL') is not distinct from cast(P_FIS_NO as varchar(20))) then
    exit;
  kilit = null;
  select FIS_NO from FISLER where FIS_NO = :P_FIS_NO with lock into :kilit;
  if (kilit is null) then
    exit;
  select coalesce(sum(TUTAR), 0), coalesce(sum(TAHSIL), 0), coalesce(sum(KALAN), 0),
         coalesce(sum(YAPILANDIRILAN), 0)
    from SENET where FIS_NO = :P_FIS_NO
    into :t_tutar, :t_tahsil, :t_kalan, :t_yapilandirilan;
  update FISLER set TUTAR = :t_tutar, ODENEN = :t_tahsil, KALAN = :t_kalan,
                    YAPILANDIRILAN = iif(coalesce(YAPILANDIRILAN, 0) = :t_yapilandirilan,
                                         YAPILANDIRILAN, :t_yapilandirilan)
   where FIS_NO = :P_FIS_NO
     and (TUTAR is distinct from :t_tutar or ODENEN is distinct from :t_tahsil
          or KALAN is distinct from :t_kalan or coalesce(YAPILANDIRILAN, 0) <> :t_yapilandirilan);
end^

/* A change of one note reaches its voucher as that note's difference, so the
   cost of a note does not grow with the notes beside it. A voucher with no
   other note is summed instead (at most one note to add): its first note
   replaces the amounts the voucher was written with, and its last one leaves
   zeros, as a sum would. The note is already written when this runs; the
   first two notes are found by walking the voucher's index, not by reading
   all of them. */
CREATE PROCEDURE FIS_FARK (P_FIS_NO INTEGER, D_TUTAR NUMERIC(18,2), D_TAHSIL NUMERIC(18,2),
                           D_KALAN NUMERIC(18,2), D_YAPILANDIRILAN NUMERIC(18,2) = 0)
AS
declare variable notlar integer;
begin
  if (P_FIS_NO is null) then
    exit;
  if (rdb$get_context('USER_TRANSACTION', 'KLV_FIS_SIL') is not distinct from cast(P_FIS_NO as varchar(20)) or
      rdb$get_context('USER_TRANSACTION', 'KLV_FIS_YAZIM') is not distinct from cast(P_FIS_NO as varchar(20)) or
      rdb$get_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM') is not null) then
    exit;
  select count(*) from (select first 2 SENET_NO from SENET where FIS_NO = :P_FIS_NO order by FIS_NO)
    into :notlar;
  if (notlar < 2) then
    execute procedure FIS_TOPLA(:P_FIS_NO);
  else if (D_TUTAR <> 0 or D_TAHSIL <> 0 or D_KALAN <> 0 or D_YAPILANDIRILAN <> 0) then
    update FISLER set TUTAR = coalesce(TUTAR, 0) + :D_TUTAR,
                      ODENEN = coalesce(ODENEN, 0) + :D_TAHSIL,
                      KALAN = coalesce(KALAN, 0) + :D_KALAN,
                      YAPILANDIRILAN = iif(:D_YAPILANDIRILAN = 0, YAPILANDIRILAN,
                                           coalesce(YAPILANDIRILAN, 0) + :D_YAPILANDIRILAN)
     where FIS_NO = :P_FIS_NO;
end^

/* A voucher whose notes are written in one go, in one transaction (the plan
   confirmation): between FIS_YAZIM_BASLA and FIS_YAZIM_BITIR its notes do not
   reach it one by one, and FIS_YAZIM_BITIR sums them once. */
CREATE PROCEDURE FIS_YAZIM_BASLA (P_FIS_NO INTEGER)
AS
begin
  rdb$set_context('USER_TRANSACTION', 'KLV_FIS_YAZIM', cast(P_FIS_NO as varchar(20)));
end^

CREATE PROCEDURE FIS_YAZIM_BITIR (P_FIS_NO INTEGER)
AS
begin
  rdb$set_context('USER_TRANSACTION', 'KLV_FIS_YAZIM', null);
  execute procedure FIS_TOPLA(:P_FIS_NO);
end^

/* Every insert, change and delete of a note reaches its voucher, and a note
   moved to another voucher takes its collections with it. The plan
   confirmation writes the voucher before its notes; once the last note is in,
   the sums equal the plan's totals again. */
CREATE TRIGGER SENET_AIUD_FIS FOR SENET ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
begin
  if (updating) then
  begin
    if (new.FIS_NO is distinct from old.FIS_NO) then
    begin
      update TAHSILAT set FIS_NO = new.FIS_NO
       where SENET_NO = new.SENET_NO and FIS_NO is distinct from new.FIS_NO;
      execute procedure FIS_FARK(old.FIS_NO, -coalesce(old.TUTAR, 0), -coalesce(old.TAHSIL, 0),
                                 -coalesce(old.KALAN, 0), -coalesce(old.YAPILANDIRILAN, 0));
      execute procedure FIS_FARK(new.FIS_NO, coalesce(new.TUTAR, 0), coalesce(new.TAHSIL, 0),
                                 coalesce(new.KALAN, 0), coalesce(new.YAPILANDIRILAN, 0));
    end
    else if (new.TUTAR is distinct from old.TUTAR or new.TAHSIL is distinct from old.TAHSIL or
             new.KALAN is distinct from old.KALAN or
             coalesce(new.YAPILANDIRILAN, 0) <> coalesce(old.YAPILANDIRILAN, 0)) then
      execute procedure FIS_FARK(new.FIS_NO, coalesce(new.TUTAR, 0) - coalesce(old.TUTAR, 0),
                                 coalesce(new.TAHSIL, 0) - coalesce(old.TAHSIL, 0),
                                 coalesce(new.KALAN, 0) - coalesce(old.KALAN, 0),
                                 coalesce(new.YAPILANDIRILAN, 0) - coalesce(old.YAPILANDIRILAN, 0));
  end
  else if (inserting) then
  begin
    /* A note of a voucher being written in one go: summed once at its end. */
    if (rdb$get_context('USER_TRANSACTION', 'KLV_FIS_YAZIM') is distinct from cast(new.FIS_NO as varchar(20))) then
      execute procedure FIS_FARK(new.FIS_NO, coalesce(new.TUTAR, 0), coalesce(new.TAHSIL, 0),
                                 coalesce(new.KALAN, 0), coalesce(new.YAPILANDIRILAN, 0));
  end
  else
    execute procedure FIS_FARK(old.FIS_NO, -coalesce(old.TUTAR, 0), -coalesce(old.TAHSIL, 0),
                               -coalesce(old.KALAN, 0), -coalesce(old.YAPILANDIRILAN, 0));
end^

/* A collection changed after it was written moves the collected totals of
   its old and new note by the difference, as tahsilat_bi0 and tahsilat_ad0 do
   for inserts and deletes; it stays with the voucher of its note. */
CREATE TRIGGER TAHSILAT_BU_FIS FOR TAHSILAT ACTIVE BEFORE UPDATE POSITION 0
AS
begin
  if (new.SENET_NO is distinct from old.SENET_NO) then
    new.FIS_NO = (select FIS_NO from SENET where SENET_NO = new.SENET_NO);
end^

CREATE TRIGGER TAHSILAT_AU_SENET FOR TAHSILAT ACTIVE AFTER UPDATE POSITION 0
AS
begin
  if (new.SENET_NO is distinct from old.SENET_NO or new.TUTAR is distinct from old.TUTAR or
      new.GECIKME is distinct from old.GECIKME) then
  begin
    update SENET set TAHSIL = coalesce(TAHSIL, 0) - (coalesce(old.TUTAR, 0) - coalesce(old.GECIKME, 0))
     where SENET_NO = old.SENET_NO;
    update SENET set TAHSIL = coalesce(TAHSIL, 0) + (coalesce(new.TUTAR, 0) - coalesce(new.GECIKME, 0))
     where SENET_NO = new.SENET_NO;
  end
end^

CREATE EXCEPTION FIS_YAPILANDIRILDI
  'Bu fişin senetleri @1 numaralı fişle yapılandırıldı; önce o fiş silinmelidir..'^

CREATE EXCEPTION YAPILANDIRMA_TAHSILATLI
  'Bu yapılandırma fişine tahsilat yapıldı; fiş silinemez. Yapılandırılan senetler ancak tahsilatları silindikten sonra yeniden açılabilir..'^

CREATE TRIGGER FISLER_BD_SIL FOR FISLER ACTIVE BEFORE DELETE POSITION 0
AS
declare variable onceki varchar(20);
declare variable yeni varchar(20);
begin
  /* A customer going away takes everything, restructured or not. */
  if (rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL') is distinct from cast(old.CARI_NO as varchar(20))) then
  begin
    yeni = null;
    select first 1 coalesce(f.FIS_NUM, cast(f.FIS_NO as varchar(20))) from SENET s join FISLER f on f.FIS_NO = s.YAPILANDIRMA_FIS_NO
     where s.FIS_NO = old.FIS_NO and s.YAPILANDIRMA_FIS_NO is not null
      into :yeni;
    if (yeni is not null) then
      exception FIS_YAPILANDIRILDI using (yeni);
    if (exists (select 1 from SENET where YAPILANDIRMA_FIS_NO = old.FIS_NO) and
        exists (select 1 from TAHSILAT where FIS_NO = old.FIS_NO)) then
      exception YAPILANDIRMA_TAHSILATLI;
  end
  /* The notes a restructuring closed are open again. */
  update SENET set YAPILANDIRMA_FIS_NO = null where YAPILANDIRMA_FIS_NO = old.FIS_NO;
  onceki = rdb$get_context('USER_TRANSACTION', 'KLV_FIS_SIL');
  rdb$set_context('USER_TRANSACTION', 'KLV_FIS_SIL', cast(old.FIS_NO as varchar(20)));
  delete from TAHSILAT where FIS_NO = old.FIS_NO;
  delete from TAHSILAT where SENET_NO in (select SENET_NO from SENET where FIS_NO = old.FIS_NO);
  delete from SENET where FIS_NO = old.FIS_NO;
  rdb$set_context('USER_TRANSACTION', 'KLV_FIS_SIL', onceki);
end^

CREATE PROCEDURE CARI_DURUM_AYARLA (P_CARI_NO INTEGER)
AS
begin
  update CARI set DURUM = case
      when coalesce(BAKIYE, 0) > 0 then 1
      when exists (select 1 from FISLER f where f.CARI_NO = :P_CARI_NO) then 0
      else 2 end
   where CARI_NO = :P_CARI_NO;
end^

CREATE TRIGGER FISLER_AIUD_CARI FOR FISLER ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 0
AS
declare variable c_eski integer;
declare variable c_yeni integer;
begin
  /* The usual change, a voucher's amounts moved by one of its notes: one
     write of the difference. The customer has this voucher, so he owes
     something (1) or nothing (0). */
  if (updating and new.CARI_NO is not distinct from old.CARI_NO) then
  begin
    if ((new.TUTAR is distinct from old.TUTAR or new.ODENEN is distinct from old.ODENEN or
         new.KALAN is distinct from old.KALAN or
         coalesce(new.YAPILANDIRILAN, 0) <> coalesce(old.YAPILANDIRILAN, 0)) and
        rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL') is distinct from cast(new.CARI_NO as varchar(20))) then
      update CARI set BORC = coalesce(BORC, 0) + (coalesce(new.TUTAR, 0) - coalesce(new.YAPILANDIRILAN, 0)
                                                  - coalesce(old.TUTAR, 0) + coalesce(old.YAPILANDIRILAN, 0)),
                      ALACAK = coalesce(ALACAK, 0) + (coalesce(new.ODENEN, 0) - coalesce(old.ODENEN, 0)),
                      BAKIYE = coalesce(BAKIYE, 0) + (coalesce(new.KALAN, 0) - coalesce(old.KALAN, 0)),
                      DURUM = case when coalesce(BAKIYE, 0) + (coalesce(new.KALAN, 0) - coalesce(old.KALAN, 0)) > 0
                                   then 1 else 0 end
       where CARI_NO = new.CARI_NO;
    exit;
  end
  if (not inserting) then
  begin
    c_eski = old.CARI_NO;
    if (rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL') is distinct from cast(c_eski as varchar(20))) then
      update CARI set BORC = coalesce(BORC, 0) - (coalesce(old.TUTAR, 0) - coalesce(old.YAPILANDIRILAN, 0)),
                      ALACAK = coalesce(ALACAK, 0) - coalesce(old.ODENEN, 0),
                      BAKIYE = coalesce(BAKIYE, 0) - coalesce(old.KALAN, 0)
       where CARI_NO = :c_eski;
  end
  if (not deleting) then
  begin
    c_yeni = new.CARI_NO;
    update CARI set BORC = coalesce(BORC, 0) + (coalesce(new.TUTAR, 0) - coalesce(new.YAPILANDIRILAN, 0)),
                    ALACAK = coalesce(ALACAK, 0) + coalesce(new.ODENEN, 0),
                    BAKIYE = coalesce(BAKIYE, 0) + coalesce(new.KALAN, 0)
     where CARI_NO = :c_yeni;
    execute procedure CARI_DURUM_AYARLA(:c_yeni);
  end
  if (not inserting and c_eski is distinct from c_yeni and
      rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL') is distinct from cast(c_eski as varchar(20))) then
    execute procedure CARI_DURUM_AYARLA(:c_eski);
end^

CREATE TRIGGER CARI_BD_SIL FOR CARI ACTIVE BEFORE DELETE POSITION 0
AS
declare variable onceki varchar(20);
begin
  onceki = rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL');
  rdb$set_context('USER_TRANSACTION', 'KLV_CARI_SIL', cast(old.CARI_NO as varchar(20)));
  delete from FISLER where CARI_NO = old.CARI_NO;
  /* Notes or collections that lost their voucher still belong to the customer. */
  delete from TAHSILAT where SENET_NO in (select SENET_NO from SENET where CARI_NO = old.CARI_NO);
  delete from SENET where CARI_NO = old.CARI_NO;
  rdb$set_context('USER_TRANSACTION', 'KLV_CARI_SIL', onceki);
end^

/* Whole numbers the program sends in one text, 20 characters each (blanks
   before the digits), P_ALAN of them to a row, up to four (A to D): the rows
   of a save over many notes in one call. Only the program's own figures go in
   it, never a clerk's text. It is joined with LEFT JOIN, so that the list
   comes first and each row of the table is found by its key. */
CREATE PROCEDURE SAYILAR (P_VERI VARCHAR(32000) CHARACTER SET OCTETS, P_ALAN SMALLINT)
RETURNS (A BIGINT, B BIGINT, C BIGINT, D BIGINT)
AS
declare variable p integer = 1;
declare variable n integer;
declare variable satir integer;
begin
  n = coalesce(char_length(P_VERI), 0);
  satir = 20 * P_ALAN;
  while (satir > 0 and p + satir - 1 <= n) do
  begin
    A = cast(substring(P_VERI from p for 20) as bigint);
    B = iif(P_ALAN > 1, cast(substring(P_VERI from p + 20 for 20) as bigint), null);
    C = iif(P_ALAN > 2, cast(substring(P_VERI from p + 40 for 20) as bigint), null);
    D = iif(P_ALAN > 3, cast(substring(P_VERI from p + 60 for 20) as bigint), null);
    p = p + satir;
    suspend;
  end
end^

/* The rows a save over several notes of a customer changes, locked in the
   order every save takes them: the customer, the notes' vouchers, the notes,
   then the user (his counters). Returns each note as it stands now (none for
   a note that is gone), then one row without a note, with the user's receipt
   counter. */
CREATE PROCEDURE SENETLERI_KILITLE (P_CARI_NO INTEGER, P_USER_ID INTEGER,
                                    P_SENETLER VARCHAR(32000) CHARACTER SET OCTETS)
RETURNS (SENET_NO INTEGER, FIS_NO INTEGER, CARI_NO INTEGER, TUTAR NUMERIC(18,2),
         TAHSIL NUMERIC(18,2), KALAN NUMERIC(18,2), DURUM INTEGER, BIRIM VARCHAR(5),
         VADE_TARIHI DATE, MAKBUZ_NO INTEGER)
AS
declare variable k integer;
declare variable n bigint;
begin
  if (P_CARI_NO is not null) then
    select CARI_NO from CARI where CARI_NO = :P_CARI_NO with lock into :k;
  for select distinct s.FIS_NO from SAYILAR(:P_SENETLER, 1) l left join SENET s on s.SENET_NO = l.A
       where s.FIS_NO is not null order by 1
      into :k do
    select FIS_NO from FISLER where FIS_NO = :k with lock into :k;
  for select A from SAYILAR(:P_SENETLER, 1) order by 1 into :n do
  begin
    SENET_NO = null;
    select SENET_NO, FIS_NO, CARI_NO, TUTAR, TAHSIL, KALAN, DURUM, BIRIM, VADE_TARIHI
      from SENET where SENET_NO = :n with lock
      into :SENET_NO, :FIS_NO, :CARI_NO, :TUTAR, :TAHSIL, :KALAN, :DURUM, :BIRIM, :VADE_TARIHI;
    if (SENET_NO is not null) then
      suspend;
  end
  SENET_NO = null;
  FIS_NO = null;
  CARI_NO = null;
  TUTAR = null;
  TAHSIL = null;
  KALAN = null;
  DURUM = null;
  BIRIM = null;
  VADE_TARIHI = null;
  MAKBUZ_NO = null;
  if (P_USER_ID is not null) then
    select MAKBUZ_NO from USERS where USER_ID = :P_USER_ID with lock into :MAKBUZ_NO;
  suspend;
end^

/* One lump payment's collections in one call, the rows already locked
   (SENETLERI_KILITLE): one row each of note, amount and penalty in kuruş and
   percent in hundredths, all under one receipt number and one TOPLU_NO (a new
   one when none is given). The vouchers' sums wait until every row is in and
   are taken once each. P_SAYAC 'E' raises the user's receipt counter. */
CREATE PROCEDURE TOPLU_TAHSILAT_YAZ (P_TOPLU_NO INTEGER, P_TARIH DATE, P_ACIKLAMA VARCHAR(100),
                                     P_MAKBUZ_NO VARCHAR(20), P_CEZALI VARCHAR(1),
                                     P_USER_ID INTEGER, P_SAYAC VARCHAR(1),
                                     P_SATIRLAR VARCHAR(32000) CHARACTER SET OCTETS)
RETURNS (TOPLU_NO INTEGER)
AS
declare variable s bigint;
declare variable t bigint;
declare variable g bigint;
declare variable y bigint;
declare variable f integer;
begin
  TOPLU_NO = coalesce(P_TOPLU_NO, gen_id(GEN_TOPLU_TAHSILAT_ID, 1));
  rdb$set_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM', 'E');
  for select A, B, C, D from SAYILAR(:P_SATIRLAR, 4) into :s, :t, :g, :y do
    insert into TAHSILAT (TAHSILAT_NO, SENET_NO, TUTAR, TARIH, ACIKLAMA, MAKBUZ_NO, FIS_NO,
                          GECIKME_YUZDESI, GECIKME, GECIKME_UYGULANSINMI, TOPLU_NO)
    values (gen_id(GEN_TAHSILAT_ID, 1), :s, :t * 0.01, :P_TARIH, :P_ACIKLAMA, :P_MAKBUZ_NO,
            (select FIS_NO from SENET where SENET_NO = :s), :y * 0.01, :g * 0.01, :P_CEZALI,
            :TOPLU_NO);
  rdb$set_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM', null);
  for select distinct s.FIS_NO from SAYILAR(:P_SATIRLAR, 4) l left join SENET s on s.SENET_NO = l.A
       where s.FIS_NO is not null
      into :f do
    execute procedure FIS_TOPLA(:f);
  if (P_SAYAC = 'E') then
    update USERS set MAKBUZ_NO = MAKBUZ_NO + 1 where USER_ID = :P_USER_ID;
  suspend;
  when any do
  begin
    rdb$set_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM', null);
    exception;
  end
end^

/* A restructuring's old notes closed in one call: each note named (as
   SAYILAR reads them) is linked to the new voucher that took over what was
   left on it. Only an open note may be; the vouchers' sums are taken once
   each at the end. */
CREATE PROCEDURE SENETLERI_YAPILANDIR (P_FIS_NO INTEGER,
                                       P_SENETLER VARCHAR(32000) CHARACTER SET OCTETS)
AS
declare variable n bigint;
declare variable f integer;
begin
  rdb$set_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM', 'E');
  for select A from SAYILAR(:P_SENETLER, 1) into :n do
  begin
    update SENET set YAPILANDIRMA_FIS_NO = :P_FIS_NO
     where SENET_NO = :n and DURUM = 1 and YAPILANDIRMA_FIS_NO is null;
    if (row_count = 0) then
      exception SENET_ACIK_DEGIL using (n);
  end
  rdb$set_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM', null);
  for select distinct s.FIS_NO from SAYILAR(:P_SENETLER, 1) l left join SENET s on s.SENET_NO = l.A
       where s.FIS_NO is not null
      into :f do
    execute procedure FIS_TOPLA(:f);
  when any do
  begin
    rdb$set_context('USER_TRANSACTION', 'KLV_TOPLU_YAZIM', null);
    exception;
  end
end^

/* The record history (table GECMIS). The program's user is the one GIRIS
   checked on this connection (OTURUM); "—" is a change from outside the
   program. Derived totals and counters that move on their own (the columns
   after the early exit below: sums of customer, voucher and note, numbering
   counters) are written only beside a change of another column. Each changed
   column adds "column a old a new b" (a, b: ASCII unit and record separator). */
CREATE PROCEDURE GECMIS_YAZ (TABLO VARCHAR(31), ANAHTAR INTEGER, ISLEM CHAR(1), CARI_NO INTEGER,
                             FIS_NO INTEGER, DEGISIKLIK VARCHAR(4000))
AS
declare variable koltuk varchar(64);
declare variable kullanici varchar(20);
begin
  /* The seat: the client's address without its port; the embedded engine has none. */
  koltuk = coalesce(rdb$get_context('SYSTEM', 'CLIENT_ADDRESS'), 'yerel');
  if (position('/' in koltuk) > 0) then
    koltuk = substring(koltuk from 1 for position('/' in koltuk) - 1);
  /* The hashes' stand-in: as long as a hash and with no run of equal
     characters, so that it packs no smaller than the hash that replaces it. */
  /* The user GIRIS named on this connection after his password matched. */
  kullanici = null;
  select KULLANICI from OTURUM
   where BAGLANTI = current_connection and ANAHTAR = rdb$get_context('USER_SESSION', 'KLV_OTURUM')
    into :kullanici;
  insert into GECMIS (GECMIS_NO, ZAMAN, TABLO, ANAHTAR, ISLEM, KULLANICI, KOLTUK, CARI_NO, FIS_NO, DEGISIKLIK,
                      ONCEKI_OZET, OZET)
  values (gen_id(GEN_GECMIS_ID, 1), current_timestamp, :TABLO, :ANAHTAR, :ISLEM,
          coalesce(:kullanici, '—'), :koltuk,
          :CARI_NO, :FIS_NO, :DEGISIKLIK,
          '0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef',
          '0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef');
end^

/* Seals a batch of history rows in one statement, so that a failure leaves
   nothing half done. SIRA and ONCEKI are the chain's end as the program read
   it; VERI holds, row after row, the row's key (RDB$DB_KEY, 8 bytes) and the
   hash the program worked out for it (64). ADET is the number sealed, -1 when
   the chain's end has moved since it was read (another seat sealed): nothing
   is written then, and these rows go with the next run. A row gone or sealed
   since, or one that was sealed before and taken out of the chain, fails the
   statement. */
CREATE EXCEPTION GECMIS_MUHURLENEMEDI
  'Kayıt geçmişinin bir satırı mühürlenirken silinmiş ya da başka bir yerde mühürlenmiş.'^

CREATE PROCEDURE GECMIS_MUHURLE (SIRA BIGINT, ONCEKI VARCHAR(64),
                                 VERI VARCHAR(21600) CHARACTER SET OCTETS)
RETURNS (ADET INTEGER)
AS
declare variable n integer;
declare variable p integer = 1;
declare variable ozet varchar(64);
declare variable k char(8) character set octets;
declare variable ilk bigint;
declare variable taslak varchar(64) = '0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef';
begin
  ADET = 0;
  /* Taken first: one seat seals at a time. */
  update GECMIS_MUHUR set SON_SIRA = SON_SIRA where MUHUR_NO = 1 and SON_SIRA = :SIRA;
  if (row_count = 0) then
  begin
    ADET = -1;
    suspend;
    exit;
  end
  n = octet_length(VERI) / 72;
  ilk = SIRA;
  while (ADET < n) do
  begin
    k = substring(VERI from p for 8);
    ozet = substring(VERI from p + 8 for 64);
    SIRA = SIRA + 1;
    /* Only a row never sealed: it still holds the stand-in GECMIS_YAZ wrote
       (the first row of a new history, none). */
    update GECMIS set ZINCIR_SIRA = :SIRA, ONCEKI_OZET = :ONCEKI, OZET = :ozet
     where RDB$DB_KEY = :k and ZINCIR_SIRA is null
       and ((OZET = :taslak and ONCEKI_OZET = :taslak)
            or (OZET is null and ONCEKI_OZET is null and ISLEM = 'B' and :ilk = 0));
    if (row_count = 0) then
      exception GECMIS_MUHURLENEMEDI;
    ONCEKI = ozet;
    ADET = ADET + 1;
    p = p + 72;
  end
  update GECMIS_MUHUR set SON_SIRA = :SIRA, SON_OZET = :ONCEKI where MUHUR_NO = 1;
  suspend;
end^

/* A finding of the program about the database itself (its logic found
   changed at a start, say), recorded as a history row of its own. */
CREATE PROCEDURE GECMIS_BULGU_YAZ (BULGU VARCHAR(4000))
AS
begin
  execute procedure GECMIS_YAZ('MANTIK', null, 'U', null, null, :BULGU);
end^

/* The login. GIRIS answers the user's row when the hash the seat worked out
   from the typed password is the stored one, and nothing otherwise; only
   then it names him on this connection for the history. */
CREATE PROCEDURE KULLANICI_TUZU (P_USER_ID INTEGER)
RETURNS (TUZ VARCHAR(32), TEKRAR INTEGER)
AS
begin
  for select TUZ, TEKRAR from KULLANICI_SIFRE where USER_ID = :P_USER_ID into :TUZ, :TEKRAR do
    suspend;
end^

CREATE PROCEDURE GIRIS (P_USER_ID INTEGER, P_OZET VARCHAR(64))
RETURNS (USER_ID INTEGER, USER_NAME VARCHAR(10), USER_ADMIN VARCHAR(1), ONAY_SISTEMI VARCHAR(1))
AS
declare variable anahtar char(36);
begin
  delete from OTURUM where BAGLANTI = current_connection;
  rdb$set_context('USER_SESSION', 'KLV_OTURUM', null);
  for select u.USER_ID, u.USER_NAME, u.USER_ADMIN, u.ONAY_SISTEMI
        from USERS u join KULLANICI_SIFRE s on s.USER_ID = u.USER_ID
       where u.USER_ID = :P_USER_ID and char_length(:P_OZET) = 64 and s.OZET = :P_OZET
        into :USER_ID, :USER_NAME, :USER_ADMIN, :ONAY_SISTEMI do
  begin
    anahtar = uuid_to_char(gen_uuid());
    insert into OTURUM (BAGLANTI, ANAHTAR, USER_ID, KULLANICI, YONETICI, ZAMAN)
    values (current_connection, :anahtar, :USER_ID, :USER_NAME, :USER_ADMIN, current_timestamp);
    rdb$set_context('USER_SESSION', 'KLV_OTURUM', anahtar);
    suspend;
    exit;
  end
end^

/* A new password (its salt, rounds and hash, worked out by the program), set
   only by one logged in on this connection as an administrator (as he was at
   login, like every right of his in the program); the history records that
   it changed, not what it is. */
CREATE EXCEPTION SIFRE_YETKISI_YOK
  'Şifreyi yalnızca programda oturum açmış bir yönetici değiştirebilir.'^

CREATE EXCEPTION SIFRE_GECERSIZ 'Şifrenin özeti eksik ya da bozuk.'^

CREATE PROCEDURE SIFRE_BELIRLE (P_USER_ID INTEGER, P_TUZ VARCHAR(32), P_TEKRAR INTEGER,
                                P_OZET VARCHAR(64))
AS
declare variable yonetici varchar(1);
declare variable vardi integer;
begin
  yonetici = null;
  select YONETICI from OTURUM
   where BAGLANTI = current_connection and ANAHTAR = rdb$get_context('USER_SESSION', 'KLV_OTURUM')
    into :yonetici;
  if (yonetici is distinct from 'E') then
    exception SIFRE_YETKISI_YOK;
  if (P_TUZ is null or char_length(P_TUZ) < 16 or P_TEKRAR is null or P_TEKRAR < 1000 or
      P_OZET is null or char_length(P_OZET) <> 64) then
    exception SIFRE_GECERSIZ;
  vardi = (select count(*) from KULLANICI_SIFRE where USER_ID = :P_USER_ID);
  update or insert into KULLANICI_SIFRE (USER_ID, TUZ, TEKRAR, OZET)
  values (:P_USER_ID, :P_TUZ, :P_TEKRAR, :P_OZET) matching (USER_ID);
  execute procedure GECMIS_YAZ('USERS', :P_USER_ID, 'D', null, null,
                               'USER_PASSWORD' || ascii_char(31) || iif(vardi > 0, '*', '') ||
                               ascii_char(31) || '*' || ascii_char(30));
end^

/* Whatever a row of USERS is written with, its old password column keeps
   the mark: no password is ever kept there in plain text again. */
CREATE TRIGGER USERS_BIU_SIFRE FOR USERS ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
begin
  new.USER_PASSWORD = ascii_char(1) || 'OZET';
end^

CREATE TRIGGER CARI_AIUD_GECMIS FOR CARI ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.CARI_ADI is distinct from old.CARI_ADI) then
    d = d || 'CARI_ADI' || a || coalesce(cast(old.CARI_ADI as varchar(250)), '') || a || coalesce(cast(new.CARI_ADI as varchar(250)), '') || b;
  if (new.TEL1 is distinct from old.TEL1) then
    d = d || 'TEL1' || a || coalesce(cast(old.TEL1 as varchar(250)), '') || a || coalesce(cast(new.TEL1 as varchar(250)), '') || b;
  if (new.TEL2 is distinct from old.TEL2) then
    d = d || 'TEL2' || a || coalesce(cast(old.TEL2 as varchar(250)), '') || a || coalesce(cast(new.TEL2 as varchar(250)), '') || b;
  if (new.TEL3 is distinct from old.TEL3) then
    d = d || 'TEL3' || a || coalesce(cast(old.TEL3 as varchar(250)), '') || a || coalesce(cast(new.TEL3 as varchar(250)), '') || b;
  if (new.CEP_TEL is distinct from old.CEP_TEL) then
    d = d || 'CEP_TEL' || a || coalesce(cast(old.CEP_TEL as varchar(250)), '') || a || coalesce(cast(new.CEP_TEL as varchar(250)), '') || b;
  if (new.VERGI_DAIRESI is distinct from old.VERGI_DAIRESI) then
    d = d || 'VERGI_DAIRESI' || a || coalesce(cast(old.VERGI_DAIRESI as varchar(250)), '') || a || coalesce(cast(new.VERGI_DAIRESI as varchar(250)), '') || b;
  if (new.VERGI_NO is distinct from old.VERGI_NO) then
    d = d || 'VERGI_NO' || a || coalesce(cast(old.VERGI_NO as varchar(250)), '') || a || coalesce(cast(new.VERGI_NO as varchar(250)), '') || b;
  if (new.EV_ADRES is distinct from old.EV_ADRES) then
    d = d || 'EV_ADRES' || a || coalesce(cast(old.EV_ADRES as varchar(250)), '') || a || coalesce(cast(new.EV_ADRES as varchar(250)), '') || b;
  if (new.IS_ADRES is distinct from old.IS_ADRES) then
    d = d || 'IS_ADRES' || a || coalesce(cast(old.IS_ADRES as varchar(250)), '') || a || coalesce(cast(new.IS_ADRES as varchar(250)), '') || b;
  if (new.ACIKLAMA is distinct from old.ACIKLAMA) then
    d = d || 'ACIKLAMA' || a || coalesce(cast(old.ACIKLAMA as varchar(250)), '') || a || coalesce(cast(new.ACIKLAMA as varchar(250)), '') || b;
  if (new.KARA is distinct from old.KARA) then
    d = d || 'KARA' || a || coalesce(cast(old.KARA as varchar(250)), '') || a || coalesce(cast(new.KARA as varchar(250)), '') || b;
  if (updating and d = '') then
    exit;
  if (new.BORC is distinct from old.BORC) then
    d = d || 'BORC' || a || coalesce(cast(old.BORC as varchar(250)), '') || a || coalesce(cast(new.BORC as varchar(250)), '') || b;
  if (new.ALACAK is distinct from old.ALACAK) then
    d = d || 'ALACAK' || a || coalesce(cast(old.ALACAK as varchar(250)), '') || a || coalesce(cast(new.ALACAK as varchar(250)), '') || b;
  if (new.BAKIYE is distinct from old.BAKIYE) then
    d = d || 'BAKIYE' || a || coalesce(cast(old.BAKIYE as varchar(250)), '') || a || coalesce(cast(new.BAKIYE as varchar(250)), '') || b;
  if (new.DURUM is distinct from old.DURUM) then
    d = d || 'DURUM' || a || coalesce(cast(old.DURUM as varchar(250)), '') || a || coalesce(cast(new.DURUM as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('CARI', coalesce(new.CARI_NO, old.CARI_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 coalesce(new.CARI_NO, old.CARI_NO), null, d);
end^

CREATE TRIGGER FISLER_AIUD_GECMIS FOR FISLER ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.CARI_NO is distinct from old.CARI_NO) then
    d = d || 'CARI_NO' || a || coalesce(cast(old.CARI_NO as varchar(250)), '') || a || coalesce(cast(new.CARI_NO as varchar(250)), '') || b;
  if (new.CARI_ADI is distinct from old.CARI_ADI) then
    d = d || 'CARI_ADI' || a || coalesce(cast(old.CARI_ADI as varchar(250)), '') || a || coalesce(cast(new.CARI_ADI as varchar(250)), '') || b;
  if (new.FIS_NUM is distinct from old.FIS_NUM) then
    d = d || 'FIS_NUM' || a || coalesce(cast(old.FIS_NUM as varchar(250)), '') || a || coalesce(cast(new.FIS_NUM as varchar(250)), '') || b;
  if (new.TARIH is distinct from old.TARIH) then
    d = d || 'TARIH' || a || coalesce(cast(old.TARIH as varchar(250)), '') || a || coalesce(cast(new.TARIH as varchar(250)), '') || b;
  if (new.ACIKLAMA is distinct from old.ACIKLAMA) then
    d = d || 'ACIKLAMA' || a || coalesce(cast(old.ACIKLAMA as varchar(250)), '') || a || coalesce(cast(new.ACIKLAMA as varchar(250)), '') || b;
  if (new.BASLAMA_TARIHI is distinct from old.BASLAMA_TARIHI) then
    d = d || 'BASLAMA_TARIHI' || a || coalesce(cast(old.BASLAMA_TARIHI as varchar(250)), '') || a || coalesce(cast(new.BASLAMA_TARIHI as varchar(250)), '') || b;
  if (new.BITIS_TARIHI is distinct from old.BITIS_TARIHI) then
    d = d || 'BITIS_TARIHI' || a || coalesce(cast(old.BITIS_TARIHI as varchar(250)), '') || a || coalesce(cast(new.BITIS_TARIHI as varchar(250)), '') || b;
  if (new.ADET is distinct from old.ADET) then
    d = d || 'ADET' || a || coalesce(cast(old.ADET as varchar(250)), '') || a || coalesce(cast(new.ADET as varchar(250)), '') || b;
  if (new.KEFIL is distinct from old.KEFIL) then
    d = d || 'KEFIL' || a || coalesce(cast(old.KEFIL as varchar(250)), '') || a || coalesce(cast(new.KEFIL as varchar(250)), '') || b;
  if (new.AISLE is distinct from old.AISLE) then
    d = d || 'AISLE' || a || coalesce(cast(old.AISLE as varchar(250)), '') || a || coalesce(cast(new.AISLE as varchar(250)), '') || b;
  if (new.BIRIM is distinct from old.BIRIM) then
    d = d || 'BIRIM' || a || coalesce(cast(old.BIRIM as varchar(250)), '') || a || coalesce(cast(new.BIRIM as varchar(250)), '') || b;
  if (updating and d = '') then
    exit;
  if (new.TUTAR is distinct from old.TUTAR) then
    d = d || 'TUTAR' || a || coalesce(cast(old.TUTAR as varchar(250)), '') || a || coalesce(cast(new.TUTAR as varchar(250)), '') || b;
  if (new.ODENEN is distinct from old.ODENEN) then
    d = d || 'ODENEN' || a || coalesce(cast(old.ODENEN as varchar(250)), '') || a || coalesce(cast(new.ODENEN as varchar(250)), '') || b;
  if (new.KALAN is distinct from old.KALAN) then
    d = d || 'KALAN' || a || coalesce(cast(old.KALAN as varchar(250)), '') || a || coalesce(cast(new.KALAN as varchar(250)), '') || b;
  if (new.YAPILANDIRILAN is distinct from old.YAPILANDIRILAN) then
    d = d || 'YAPILANDIRILAN' || a || coalesce(cast(old.YAPILANDIRILAN as varchar(250)), '') || a || coalesce(cast(new.YAPILANDIRILAN as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('FISLER', coalesce(new.FIS_NO, old.FIS_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 coalesce(new.CARI_NO, old.CARI_NO), coalesce(new.FIS_NO, old.FIS_NO), d);
end^

CREATE TRIGGER SENET_AIUD_GECMIS FOR SENET ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.S_NO is distinct from old.S_NO) then
    d = d || 'S_NO' || a || coalesce(cast(old.S_NO as varchar(250)), '') || a || coalesce(cast(new.S_NO as varchar(250)), '') || b;
  if (new.ACIKLAMA is distinct from old.ACIKLAMA) then
    d = d || 'ACIKLAMA' || a || coalesce(cast(old.ACIKLAMA as varchar(250)), '') || a || coalesce(cast(new.ACIKLAMA as varchar(250)), '') || b;
  if (new.CARI_NO is distinct from old.CARI_NO) then
    d = d || 'CARI_NO' || a || coalesce(cast(old.CARI_NO as varchar(250)), '') || a || coalesce(cast(new.CARI_NO as varchar(250)), '') || b;
  if (new.TUTAR is distinct from old.TUTAR) then
    d = d || 'TUTAR' || a || coalesce(cast(old.TUTAR as varchar(250)), '') || a || coalesce(cast(new.TUTAR as varchar(250)), '') || b;
  if (new.KAYIT_TARIHI is distinct from old.KAYIT_TARIHI) then
    d = d || 'KAYIT_TARIHI' || a || coalesce(cast(old.KAYIT_TARIHI as varchar(250)), '') || a || coalesce(cast(new.KAYIT_TARIHI as varchar(250)), '') || b;
  if (new.VADE_TARIHI is distinct from old.VADE_TARIHI) then
    d = d || 'VADE_TARIHI' || a || coalesce(cast(old.VADE_TARIHI as varchar(250)), '') || a || coalesce(cast(new.VADE_TARIHI as varchar(250)), '') || b;
  if (new.TAKSIT is distinct from old.TAKSIT) then
    d = d || 'TAKSIT' || a || coalesce(cast(old.TAKSIT as varchar(250)), '') || a || coalesce(cast(new.TAKSIT as varchar(250)), '') || b;
  if (new.CARI_ADI is distinct from old.CARI_ADI) then
    d = d || 'CARI_ADI' || a || coalesce(cast(old.CARI_ADI as varchar(250)), '') || a || coalesce(cast(new.CARI_ADI as varchar(250)), '') || b;
  if (new.FIS_NO is distinct from old.FIS_NO) then
    d = d || 'FIS_NO' || a || coalesce(cast(old.FIS_NO as varchar(250)), '') || a || coalesce(cast(new.FIS_NO as varchar(250)), '') || b;
  if (new.GEC_YUZDESI is distinct from old.GEC_YUZDESI) then
    d = d || 'GEC_YUZDESI' || a || coalesce(cast(old.GEC_YUZDESI as varchar(250)), '') || a || coalesce(cast(new.GEC_YUZDESI as varchar(250)), '') || b;
  if (new.GECIKME is distinct from old.GECIKME) then
    d = d || 'GECIKME' || a || coalesce(cast(old.GECIKME as varchar(250)), '') || a || coalesce(cast(new.GECIKME as varchar(250)), '') || b;
  if (new.OZEL_ACIKLAMA is distinct from old.OZEL_ACIKLAMA) then
    d = d || 'OZEL_ACIKLAMA' || a || coalesce(cast(old.OZEL_ACIKLAMA as varchar(250)), '') || a || coalesce(cast(new.OZEL_ACIKLAMA as varchar(250)), '') || b;
  if (new.BIRIM is distinct from old.BIRIM) then
    d = d || 'BIRIM' || a || coalesce(cast(old.BIRIM as varchar(250)), '') || a || coalesce(cast(new.BIRIM as varchar(250)), '') || b;
  if (new.YAPILANDIRMA_FIS_NO is distinct from old.YAPILANDIRMA_FIS_NO) then
    d = d || 'YAPILANDIRMA_FIS_NO' || a || coalesce(cast(old.YAPILANDIRMA_FIS_NO as varchar(250)), '') || a || coalesce(cast(new.YAPILANDIRMA_FIS_NO as varchar(250)), '') || b;
  if (updating and d = '') then
    exit;
  if (new.TAHSIL is distinct from old.TAHSIL) then
    d = d || 'TAHSIL' || a || coalesce(cast(old.TAHSIL as varchar(250)), '') || a || coalesce(cast(new.TAHSIL as varchar(250)), '') || b;
  if (new.KALAN is distinct from old.KALAN) then
    d = d || 'KALAN' || a || coalesce(cast(old.KALAN as varchar(250)), '') || a || coalesce(cast(new.KALAN as varchar(250)), '') || b;
  if (new.DURUM is distinct from old.DURUM) then
    d = d || 'DURUM' || a || coalesce(cast(old.DURUM as varchar(250)), '') || a || coalesce(cast(new.DURUM as varchar(250)), '') || b;
  if (new.YAPILANDIRILAN is distinct from old.YAPILANDIRILAN) then
    d = d || 'YAPILANDIRILAN' || a || coalesce(cast(old.YAPILANDIRILAN as varchar(250)), '') || a || coalesce(cast(new.YAPILANDIRILAN as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('SENET', coalesce(new.SENET_NO, old.SENET_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 coalesce(new.CARI_NO, old.CARI_NO), coalesce(new.FIS_NO, old.FIS_NO), d);
end^

CREATE TRIGGER TAHSILAT_AIUD_GECMIS FOR TAHSILAT ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.SENET_NO is distinct from old.SENET_NO) then
    d = d || 'SENET_NO' || a || coalesce(cast(old.SENET_NO as varchar(250)), '') || a || coalesce(cast(new.SENET_NO as varchar(250)), '') || b;
  if (new.TUTAR is distinct from old.TUTAR) then
    d = d || 'TUTAR' || a || coalesce(cast(old.TUTAR as varchar(250)), '') || a || coalesce(cast(new.TUTAR as varchar(250)), '') || b;
  if (new.TARIH is distinct from old.TARIH) then
    d = d || 'TARIH' || a || coalesce(cast(old.TARIH as varchar(250)), '') || a || coalesce(cast(new.TARIH as varchar(250)), '') || b;
  if (new.ACIKLAMA is distinct from old.ACIKLAMA) then
    d = d || 'ACIKLAMA' || a || coalesce(cast(old.ACIKLAMA as varchar(250)), '') || a || coalesce(cast(new.ACIKLAMA as varchar(250)), '') || b;
  if (new.MAKBUZ_NO is distinct from old.MAKBUZ_NO) then
    d = d || 'MAKBUZ_NO' || a || coalesce(cast(old.MAKBUZ_NO as varchar(250)), '') || a || coalesce(cast(new.MAKBUZ_NO as varchar(250)), '') || b;
  if (new.FIS_NO is distinct from old.FIS_NO) then
    d = d || 'FIS_NO' || a || coalesce(cast(old.FIS_NO as varchar(250)), '') || a || coalesce(cast(new.FIS_NO as varchar(250)), '') || b;
  if (new.GECIKME_YUZDESI is distinct from old.GECIKME_YUZDESI) then
    d = d || 'GECIKME_YUZDESI' || a || coalesce(cast(old.GECIKME_YUZDESI as varchar(250)), '') || a || coalesce(cast(new.GECIKME_YUZDESI as varchar(250)), '') || b;
  if (new.GECIKME is distinct from old.GECIKME) then
    d = d || 'GECIKME' || a || coalesce(cast(old.GECIKME as varchar(250)), '') || a || coalesce(cast(new.GECIKME as varchar(250)), '') || b;
  if (new.GECIKME_UYGULANSINMI is distinct from old.GECIKME_UYGULANSINMI) then
    d = d || 'GECIKME_UYGULANSINMI' || a || coalesce(cast(old.GECIKME_UYGULANSINMI as varchar(250)), '') || a || coalesce(cast(new.GECIKME_UYGULANSINMI as varchar(250)), '') || b;
  if (new.TOPLU_NO is distinct from old.TOPLU_NO) then
    d = d || 'TOPLU_NO' || a || coalesce(cast(old.TOPLU_NO as varchar(250)), '') || a || coalesce(cast(new.TOPLU_NO as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('TAHSILAT', coalesce(new.TAHSILAT_NO, old.TAHSILAT_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 (select CARI_NO from FISLER where FIS_NO = coalesce(new.FIS_NO, old.FIS_NO)), coalesce(new.FIS_NO, old.FIS_NO), d);
end^

CREATE TRIGGER USERS_AIUD_GECMIS FOR USERS ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.USER_ADMIN is distinct from old.USER_ADMIN) then
    d = d || 'USER_ADMIN' || a || coalesce(cast(old.USER_ADMIN as varchar(250)), '') || a || coalesce(cast(new.USER_ADMIN as varchar(250)), '') || b;
  if (new.USER_NAME is distinct from old.USER_NAME) then
    d = d || 'USER_NAME' || a || coalesce(cast(old.USER_NAME as varchar(250)), '') || a || coalesce(cast(new.USER_NAME as varchar(250)), '') || b;
  if (new.USER_PASSWORD is distinct from old.USER_PASSWORD) then
    d = d || 'USER_PASSWORD' || a || trim(iif(old.USER_PASSWORD is null, '', '*')) || a || trim(iif(new.USER_PASSWORD is null, '', '*')) || b;
  if (new.FIS_NO_HANE_SAYISI is distinct from old.FIS_NO_HANE_SAYISI) then
    d = d || 'FIS_NO_HANE_SAYISI' || a || coalesce(cast(old.FIS_NO_HANE_SAYISI as varchar(250)), '') || a || coalesce(cast(new.FIS_NO_HANE_SAYISI as varchar(250)), '') || b;
  if (new.FIS_NO_EK is distinct from old.FIS_NO_EK) then
    d = d || 'FIS_NO_EK' || a || coalesce(cast(old.FIS_NO_EK as varchar(250)), '') || a || coalesce(cast(new.FIS_NO_EK as varchar(250)), '') || b;
  if (new.FIS_NO_EK_NEREYE is distinct from old.FIS_NO_EK_NEREYE) then
    d = d || 'FIS_NO_EK_NEREYE' || a || coalesce(cast(old.FIS_NO_EK_NEREYE as varchar(250)), '') || a || coalesce(cast(new.FIS_NO_EK_NEREYE as varchar(250)), '') || b;
  if (new.ONAY_SISTEMI is distinct from old.ONAY_SISTEMI) then
    d = d || 'ONAY_SISTEMI' || a || coalesce(cast(old.ONAY_SISTEMI as varchar(250)), '') || a || coalesce(cast(new.ONAY_SISTEMI as varchar(250)), '') || b;
  /* A sale or a collection advances the user's counter by one: that alone
     is not written. A counter set by a person (the windows say so with
     KLV_ELLE) or moved any other way is. */
  if (updating and d = '' and rdb$get_context('USER_TRANSACTION', 'KLV_ELLE') is null
      and (new.HAZIR_FIS_NO is not distinct from old.HAZIR_FIS_NO
           or new.HAZIR_FIS_NO = old.HAZIR_FIS_NO + 1)
      and (new.MAKBUZ_NO is not distinct from old.MAKBUZ_NO
           or new.MAKBUZ_NO = old.MAKBUZ_NO + 1)) then
    exit;
  if (new.HAZIR_FIS_NO is distinct from old.HAZIR_FIS_NO) then
    d = d || 'HAZIR_FIS_NO' || a || coalesce(cast(old.HAZIR_FIS_NO as varchar(250)), '') || a || coalesce(cast(new.HAZIR_FIS_NO as varchar(250)), '') || b;
  if (new.MAKBUZ_NO is distinct from old.MAKBUZ_NO) then
    d = d || 'MAKBUZ_NO' || a || coalesce(cast(old.MAKBUZ_NO as varchar(250)), '') || a || coalesce(cast(new.MAKBUZ_NO as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('USERS', coalesce(new.USER_ID, old.USER_ID), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 null, null, d);
end^

CREATE TRIGGER AYAR_AIUD_GECMIS FOR AYAR ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.FIS_NO_EK is distinct from old.FIS_NO_EK) then
    d = d || 'FIS_NO_EK' || a || coalesce(cast(old.FIS_NO_EK as varchar(250)), '') || a || coalesce(cast(new.FIS_NO_EK as varchar(250)), '') || b;
  if (new.FIS_NO_HANE is distinct from old.FIS_NO_HANE) then
    d = d || 'FIS_NO_HANE' || a || coalesce(cast(old.FIS_NO_HANE as varchar(250)), '') || a || coalesce(cast(new.FIS_NO_HANE as varchar(250)), '') || b;
  if (new.FIS_NO_EK_NEREYE is distinct from old.FIS_NO_EK_NEREYE) then
    d = d || 'FIS_NO_EK_NEREYE' || a || coalesce(cast(old.FIS_NO_EK_NEREYE as varchar(250)), '') || a || coalesce(cast(new.FIS_NO_EK_NEREYE as varchar(250)), '') || b;
  if (new.OTO_YEDEK is distinct from old.OTO_YEDEK) then
    d = d || 'OTO_YEDEK' || a || coalesce(cast(old.OTO_YEDEK as varchar(250)), '') || a || coalesce(cast(new.OTO_YEDEK as varchar(250)), '') || b;
  if (new.YEDEK_NE_ZAMAN is distinct from old.YEDEK_NE_ZAMAN) then
    d = d || 'YEDEK_NE_ZAMAN' || a || coalesce(cast(old.YEDEK_NE_ZAMAN as varchar(250)), '') || a || coalesce(cast(new.YEDEK_NE_ZAMAN as varchar(250)), '') || b;
  if (new.YEDEK_YOLU is distinct from old.YEDEK_YOLU) then
    d = d || 'YEDEK_YOLU' || a || coalesce(cast(old.YEDEK_YOLU as varchar(250)), '') || a || coalesce(cast(new.YEDEK_YOLU as varchar(250)), '') || b;
  if (new.ONAY_SISTEMI is distinct from old.ONAY_SISTEMI) then
    d = d || 'ONAY_SISTEMI' || a || coalesce(cast(old.ONAY_SISTEMI as varchar(250)), '') || a || coalesce(cast(new.ONAY_SISTEMI as varchar(250)), '') || b;
  if (new.ONAY_TARIHI is distinct from old.ONAY_TARIHI) then
    d = d || 'ONAY_TARIHI' || a || coalesce(cast(old.ONAY_TARIHI as varchar(250)), '') || a || coalesce(cast(new.ONAY_TARIHI as varchar(250)), '') || b;
  if (updating and d = '') then
    exit;
  if (new.HAZIR_FIS_NO is distinct from old.HAZIR_FIS_NO) then
    d = d || 'HAZIR_FIS_NO' || a || coalesce(cast(old.HAZIR_FIS_NO as varchar(250)), '') || a || coalesce(cast(new.HAZIR_FIS_NO as varchar(250)), '') || b;
  if (new.HAZIR_SENET_NO is distinct from old.HAZIR_SENET_NO) then
    d = d || 'HAZIR_SENET_NO' || a || coalesce(cast(old.HAZIR_SENET_NO as varchar(250)), '') || a || coalesce(cast(new.HAZIR_SENET_NO as varchar(250)), '') || b;
  if (new.TAHMAK_NO is distinct from old.TAHMAK_NO) then
    d = d || 'TAHMAK_NO' || a || coalesce(cast(old.TAHMAK_NO as varchar(250)), '') || a || coalesce(cast(new.TAHMAK_NO as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('AYAR', coalesce(new.AYAR_NO, old.AYAR_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 null, null, d);
end^

CREATE TRIGGER FIRMA_AIUD_GECMIS FOR FIRMA ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.FIRMA_UNVANI is distinct from old.FIRMA_UNVANI) then
    d = d || 'FIRMA_UNVANI' || a || coalesce(cast(old.FIRMA_UNVANI as varchar(250)), '') || a || coalesce(cast(new.FIRMA_UNVANI as varchar(250)), '') || b;
  if (new.TEL_1 is distinct from old.TEL_1) then
    d = d || 'TEL_1' || a || coalesce(cast(old.TEL_1 as varchar(250)), '') || a || coalesce(cast(new.TEL_1 as varchar(250)), '') || b;
  if (new.TEL_2 is distinct from old.TEL_2) then
    d = d || 'TEL_2' || a || coalesce(cast(old.TEL_2 as varchar(250)), '') || a || coalesce(cast(new.TEL_2 as varchar(250)), '') || b;
  if (new.FAKS is distinct from old.FAKS) then
    d = d || 'FAKS' || a || coalesce(cast(old.FAKS as varchar(250)), '') || a || coalesce(cast(new.FAKS as varchar(250)), '') || b;
  if (new.ADRES is distinct from old.ADRES) then
    d = d || 'ADRES' || a || coalesce(cast(old.ADRES as varchar(250)), '') || a || coalesce(cast(new.ADRES as varchar(250)), '') || b;
  if (hash(new.LOGO) is distinct from hash(old.LOGO)) then
    d = d || 'LOGO' || a || trim(iif(old.LOGO is null, '', '*')) || a || trim(iif(new.LOGO is null, '', '*')) || b;
  if (new.V_D is distinct from old.V_D) then
    d = d || 'V_D' || a || coalesce(cast(old.V_D as varchar(250)), '') || a || coalesce(cast(new.V_D as varchar(250)), '') || b;
  if (new.V_N is distinct from old.V_N) then
    d = d || 'V_N' || a || coalesce(cast(old.V_N as varchar(250)), '') || a || coalesce(cast(new.V_N as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('FIRMA', coalesce(new.FIRMA_NO, old.FIRMA_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 null, null, d);
end^

CREATE TRIGGER PARABIRIM_AIUD_GECMIS FOR PARABIRIM ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.BIRIM_ADI is distinct from old.BIRIM_ADI) then
    d = d || 'BIRIM_ADI' || a || coalesce(cast(old.BIRIM_ADI as varchar(250)), '') || a || coalesce(cast(new.BIRIM_ADI as varchar(250)), '') || b;
  if (new.SIMGESI is distinct from old.SIMGESI) then
    d = d || 'SIMGESI' || a || coalesce(cast(old.SIMGESI as varchar(250)), '') || a || coalesce(cast(new.SIMGESI as varchar(250)), '') || b;
  if (new.ANA_BIRIM_YAZISI is distinct from old.ANA_BIRIM_YAZISI) then
    d = d || 'ANA_BIRIM_YAZISI' || a || coalesce(cast(old.ANA_BIRIM_YAZISI as varchar(250)), '') || a || coalesce(cast(new.ANA_BIRIM_YAZISI as varchar(250)), '') || b;
  if (new.ALT_BIRIM_YAZISI is distinct from old.ALT_BIRIM_YAZISI) then
    d = d || 'ALT_BIRIM_YAZISI' || a || coalesce(cast(old.ALT_BIRIM_YAZISI as varchar(250)), '') || a || coalesce(cast(new.ALT_BIRIM_YAZISI as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('PARABIRIM', coalesce(new.BIRIM_ID, old.BIRIM_ID), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 null, null, d);
end^

CREATE TRIGGER SENETAYAR_AIUD_GECMIS FOR SENETAYAR ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 100
AS
declare variable d varchar(4000) = '';
declare variable a char(1);
declare variable b char(1);
begin
  a = ascii_char(31);
  b = ascii_char(30);
  if (new.ALAN1 is distinct from old.ALAN1) then
    d = d || 'ALAN1' || a || coalesce(cast(old.ALAN1 as varchar(250)), '') || a || coalesce(cast(new.ALAN1 as varchar(250)), '') || b;
  if (new.ALAN2 is distinct from old.ALAN2) then
    d = d || 'ALAN2' || a || coalesce(cast(old.ALAN2 as varchar(250)), '') || a || coalesce(cast(new.ALAN2 as varchar(250)), '') || b;
  if (new.ALAN3 is distinct from old.ALAN3) then
    d = d || 'ALAN3' || a || coalesce(cast(old.ALAN3 as varchar(250)), '') || a || coalesce(cast(new.ALAN3 as varchar(250)), '') || b;
  if (new.ALAN4 is distinct from old.ALAN4) then
    d = d || 'ALAN4' || a || coalesce(cast(old.ALAN4 as varchar(250)), '') || a || coalesce(cast(new.ALAN4 as varchar(250)), '') || b;
  if (new.ALAN5 is distinct from old.ALAN5) then
    d = d || 'ALAN5' || a || coalesce(cast(old.ALAN5 as varchar(250)), '') || a || coalesce(cast(new.ALAN5 as varchar(250)), '') || b;
  if (new.ALAN6 is distinct from old.ALAN6) then
    d = d || 'ALAN6' || a || coalesce(cast(old.ALAN6 as varchar(250)), '') || a || coalesce(cast(new.ALAN6 as varchar(250)), '') || b;
  if (new.ALAN7 is distinct from old.ALAN7) then
    d = d || 'ALAN7' || a || coalesce(cast(old.ALAN7 as varchar(250)), '') || a || coalesce(cast(new.ALAN7 as varchar(250)), '') || b;
  if (not updating or d <> '') then
    execute procedure GECMIS_YAZ('SENETAYAR', coalesce(new.SAYAR_NO, old.SAYAR_NO), iif(inserting, 'E', iif(updating, 'D', 'S')),
                                 null, null, d);
end^


SET TERM ; ^

/* The rights. The seats' role reads and writes what the clerks do; the
   history, the chain's end, the passwords and the sessions it reaches only
   through the triggers and procedures, which hold the rights for that. A
   trigger or procedure also holds the rights of everything it does itself,
   so that the totals are kept whoever writes. */
GRANT KELVASA_KOLTUK TO KELVASA;
GRANT SELECT, INSERT, UPDATE, DELETE ON CARI TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE, DELETE ON FISLER TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE, DELETE ON SENET TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE, DELETE ON TAHSILAT TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE, DELETE ON USERS TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE, DELETE ON PARABIRIM TO ROLE KELVASA_KOLTUK;
GRANT SELECT, UPDATE ON AYAR TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE ON FIRMA TO ROLE KELVASA_KOLTUK;
GRANT SELECT, INSERT, UPDATE ON SENETAYAR TO ROLE KELVASA_KOLTUK;
GRANT SELECT ON GECMIS TO ROLE KELVASA_KOLTUK;
GRANT SELECT ON GECMIS_MUHUR TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_CARI_ID TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_FISLER_ID TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_SENET_ID TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_TAHSILAT_ID TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_USERS_ID TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_PARABIRIM_ID TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE FIS_YAZIM_BASLA TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE FIS_YAZIM_BITIR TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE GECMIS_MUHURLE TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE GECMIS_BULGU_YAZ TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE KULLANICI_TUZU TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE GIRIS TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE SIFRE_BELIRLE TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE SENETLERI_KILITLE TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE TOPLU_TAHSILAT_YAZ TO ROLE KELVASA_KOLTUK;
GRANT EXECUTE ON PROCEDURE SENETLERI_YAPILANDIR TO ROLE KELVASA_KOLTUK;
GRANT USAGE ON SEQUENCE GEN_TOPLU_TAHSILAT_ID TO ROLE KELVASA_KOLTUK;

GRANT SELECT, UPDATE ON SENET TO TRIGGER tahsilat_bi0;
GRANT SELECT, UPDATE ON SENET TO TRIGGER tahsilat_ad0;
GRANT SELECT, UPDATE ON FISLER TO PROCEDURE FIS_TOPLA;
GRANT SELECT ON SENET TO PROCEDURE FIS_TOPLA;
GRANT SELECT, UPDATE ON FISLER TO PROCEDURE FIS_FARK;
GRANT SELECT ON SENET TO PROCEDURE FIS_FARK;
GRANT EXECUTE ON PROCEDURE FIS_TOPLA TO PROCEDURE FIS_FARK;
GRANT EXECUTE ON PROCEDURE FIS_TOPLA TO PROCEDURE FIS_YAZIM_BITIR;
GRANT SELECT, UPDATE ON TAHSILAT TO TRIGGER SENET_AIUD_FIS;
GRANT EXECUTE ON PROCEDURE FIS_FARK TO TRIGGER SENET_AIUD_FIS;
GRANT SELECT ON SENET TO TRIGGER TAHSILAT_BU_FIS;
GRANT SELECT, UPDATE ON SENET TO TRIGGER TAHSILAT_AU_SENET;
GRANT SELECT, DELETE ON TAHSILAT TO TRIGGER FISLER_BD_SIL;
GRANT SELECT, UPDATE, DELETE ON SENET TO TRIGGER FISLER_BD_SIL;
GRANT SELECT ON FISLER TO TRIGGER FISLER_BD_SIL;
GRANT USAGE ON EXCEPTION FIS_YAPILANDIRILDI TO TRIGGER FISLER_BD_SIL;
GRANT USAGE ON EXCEPTION YAPILANDIRMA_TAHSILATLI TO TRIGGER FISLER_BD_SIL;
GRANT SELECT, UPDATE ON CARI TO PROCEDURE CARI_DURUM_AYARLA;
GRANT SELECT ON FISLER TO PROCEDURE CARI_DURUM_AYARLA;
GRANT SELECT, UPDATE ON CARI TO TRIGGER FISLER_AIUD_CARI;
GRANT EXECUTE ON PROCEDURE CARI_DURUM_AYARLA TO TRIGGER FISLER_AIUD_CARI;
GRANT SELECT, DELETE ON FISLER TO TRIGGER CARI_BD_SIL;
GRANT SELECT, DELETE ON TAHSILAT TO TRIGGER CARI_BD_SIL;
GRANT SELECT, DELETE ON SENET TO TRIGGER CARI_BD_SIL;

GRANT INSERT ON GECMIS TO PROCEDURE GECMIS_YAZ;
GRANT USAGE ON SEQUENCE GEN_GECMIS_ID TO PROCEDURE GECMIS_YAZ;
GRANT SELECT ON OTURUM TO PROCEDURE GECMIS_YAZ;
GRANT SELECT, UPDATE ON GECMIS TO PROCEDURE GECMIS_MUHURLE;
GRANT SELECT, UPDATE ON GECMIS_MUHUR TO PROCEDURE GECMIS_MUHURLE;
GRANT USAGE ON EXCEPTION GECMIS_MUHURLENEMEDI TO PROCEDURE GECMIS_MUHURLE;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO PROCEDURE GECMIS_BULGU_YAZ;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER CARI_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER FISLER_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER SENET_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER TAHSILAT_AIUD_GECMIS;
GRANT SELECT ON FISLER TO TRIGGER TAHSILAT_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER USERS_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER AYAR_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER FIRMA_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER PARABIRIM_AIUD_GECMIS;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO TRIGGER SENETAYAR_AIUD_GECMIS;

GRANT SELECT ON KULLANICI_SIFRE TO PROCEDURE KULLANICI_TUZU;
GRANT SELECT ON KULLANICI_SIFRE TO PROCEDURE GIRIS;
GRANT SELECT ON USERS TO PROCEDURE GIRIS;
GRANT SELECT, INSERT, DELETE ON OTURUM TO PROCEDURE GIRIS;
GRANT SELECT, INSERT, UPDATE ON KULLANICI_SIFRE TO PROCEDURE SIFRE_BELIRLE;
GRANT SELECT ON OTURUM TO PROCEDURE SIFRE_BELIRLE;
GRANT EXECUTE ON PROCEDURE GECMIS_YAZ TO PROCEDURE SIFRE_BELIRLE;
GRANT USAGE ON EXCEPTION SIFRE_YETKISI_YOK TO PROCEDURE SIFRE_BELIRLE;
GRANT USAGE ON EXCEPTION SIFRE_GECERSIZ TO PROCEDURE SIFRE_BELIRLE;

GRANT USAGE ON EXCEPTION SENET_YAPILANDIRILDI TO TRIGGER SENET_BIU_KALAN;
GRANT USAGE ON EXCEPTION SENET_ACIK_DEGIL TO TRIGGER SENET_BIU_KALAN;
GRANT EXECUTE ON PROCEDURE SAYILAR TO PROCEDURE SENETLERI_KILITLE;
GRANT SELECT, UPDATE ON CARI TO PROCEDURE SENETLERI_KILITLE;
GRANT SELECT, UPDATE ON FISLER TO PROCEDURE SENETLERI_KILITLE;
GRANT SELECT, UPDATE ON SENET TO PROCEDURE SENETLERI_KILITLE;
GRANT SELECT, UPDATE ON USERS TO PROCEDURE SENETLERI_KILITLE;
GRANT EXECUTE ON PROCEDURE SAYILAR TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT EXECUTE ON PROCEDURE FIS_TOPLA TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT SELECT, INSERT ON TAHSILAT TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT SELECT ON SENET TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT SELECT, UPDATE ON USERS TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT USAGE ON SEQUENCE GEN_TAHSILAT_ID TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT USAGE ON SEQUENCE GEN_TOPLU_TAHSILAT_ID TO PROCEDURE TOPLU_TAHSILAT_YAZ;
GRANT EXECUTE ON PROCEDURE SAYILAR TO PROCEDURE SENETLERI_YAPILANDIR;
GRANT EXECUTE ON PROCEDURE FIS_TOPLA TO PROCEDURE SENETLERI_YAPILANDIR;
GRANT SELECT, UPDATE ON SENET TO PROCEDURE SENETLERI_YAPILANDIR;
GRANT USAGE ON EXCEPTION SENET_ACIK_DEGIL TO PROCEDURE SENETLERI_YAPILANDIR;

/* -- database logic: end -- */
/* The first contents of a new database. */
INSERT INTO GECMIS (GECMIS_NO, ZAMAN, TABLO, ISLEM, KULLANICI, KOLTUK, DEGISIKLIK)
VALUES (GEN_ID(GEN_GECMIS_ID, 1), CURRENT_TIMESTAMP, 'GECMIS', 'B', '—', 'yerel', 'Kayıt geçmişi başladı');
INSERT INTO GECMIS_MUHUR (MUHUR_NO, SON_SIRA, SON_OZET) VALUES (1, 0, '');

INSERT INTO AYAR (AYAR_NO, HAZIR_FIS_NO, HAZIR_SENET_NO, FIS_NO_EK, FIS_NO_HANE, FIS_NO_EK_NEREYE,
                  TAHMAK_NO, OTO_YEDEK, YEDEK_NE_ZAMAN, YEDEK_YOLU, ONAY_SISTEMI, ONAY_TARIHI)
VALUES (1, 1, 1, '', 4, 'Başına', 1, 'H', '1', '', 'H', NULL);

INSERT INTO FIRMA (FIRMA_NO, FIRMA_UNVANI) VALUES (1, '');

INSERT INTO SENETAYAR (SAYAR_NO, ALAN1, ALAN2, ALAN3, ALAN4, ALAN5, ALAN6, ALAN7)
VALUES (1, 'in', '', 'm', 'm', 'Nakten', '', 'm');

INSERT INTO USERS (USER_ID, USER_ADMIN, USER_NAME, USER_PASSWORD, HAZIR_FIS_NO,
                   FIS_NO_HANE_SAYISI, FIS_NO_EK, FIS_NO_EK_NEREYE, MAKBUZ_NO)
VALUES (GEN_ID(GEN_USERS_ID, 1), 'E', 'NERVIO', NULL, 1, 3, 'F', 'Başına', 1);
/* His password PAVLIK, known to every shop: the rounds could not keep it
   secret, so it has few; a password set in the program gets the full count. */
INSERT INTO KULLANICI_SIFRE (USER_ID, TUZ, TEKRAR, OZET)
SELECT USER_ID, '4b656c766173612d6e657276696f2d31', 1000,
       '2bdd900b724890d25ad863723c55d5e2e4418f25cfeba0bd4caa772a2c0c4c86'
  FROM USERS WHERE USER_NAME = 'NERVIO';

INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI, ANA_BIRIM_YAZISI, ALT_BIRIM_YAZISI)
VALUES (GEN_ID(GEN_PARABIRIM_ID, 1), 'Türk Lirası', 'TL', 'TL', 'KRŞ');

COMMIT;
