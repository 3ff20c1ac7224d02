/* Kelvasa database schema. Run with isql on a freshly created database:
     CREATE DATABASE '<file>' ... DEFAULT CHARACTER SET WIN1254;
   then: isql-fb -ch UTF8 -i schema.sql <file>

   Derived values are kept by the database itself, for every insert, update
   and delete, whoever makes it:
   - TAHSILAT triggers raise and lower SENET.TAHSIL by the difference;
   - SENET keeps its own KALAN and DURUM, and its voucher's TUTAR, ODENEN and
     KALAN are the sums of its notes, summed again whenever one changes;
   - FISLER passes every change of its amounts on to its customer
     (CARI.BORC, ALACAK, BAKIYE) by the difference and sets CARI.DURUM.

   CARI.DURUM: 2 = no voucher (a new customer, or all vouchers deleted),
               1 = something still due (BAKIYE > 0),
               0 = has vouchers and everything is paid.

   Deleting a voucher or a customer removes its dependants (the before-delete
   triggers below); a note with collections cannot be deleted on its own.
   While the dependants go, the context variables KLV_FIS_SIL and
   KLV_CARI_SIL name the row being deleted, so that the totals of a row that
   is going away are not adjusted on the way. */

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
    CONSTRAINT PK_SENET PRIMARY KEY (SENET_NO),
    CONSTRAINT FK_SENET_FISLER FOREIGN KEY (FIS_NO) REFERENCES FISLER (FIS_NO),
    CONSTRAINT FK_SENET_CARI FOREIGN KEY (CARI_NO) REFERENCES CARI (CARI_NO)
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
    CONSTRAINT PK_TAHSILAT PRIMARY KEY (TAHSILAT_NO),
    CONSTRAINT FK_TAHSILAT_SENET FOREIGN KEY (SENET_NO) REFERENCES SENET (SENET_NO),
    CONSTRAINT FK_TAHSILAT_FISLER FOREIGN KEY (FIS_NO) REFERENCES FISLER (FIS_NO)
);
CREATE INDEX IX_TAHSILAT_TARIH ON TAHSILAT (TARIH);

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
    SIMGESI   DM_STR5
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

CREATE GENERATOR GEN_CARI_ID;
CREATE GENERATOR GEN_FISLER_ID;
CREATE GENERATOR GEN_SENET_ID;
CREATE GENERATOR GEN_TAHSILAT_ID;
CREATE GENERATOR GEN_USERS_ID;
CREATE SEQUENCE GEN_PARABIRIM_ID;

/* -- database logic: begin --
   Down to the end marker: triggers and procedures only. The upgrade tool
   installs this same part on an older database, each CREATE as CREATE OR ALTER. */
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

/* A note's remaining amount and state always follow its face amount and
   collected total, whoever writes the row. A negative remaining amount has no
   state, as at creation. */
CREATE TRIGGER SENET_BIU_KALAN FOR SENET ACTIVE BEFORE INSERT OR UPDATE POSITION 0
AS
begin
  if (inserting and new.TAHSIL is null) then
    new.TAHSIL = 0;
  new.KALAN = coalesce(new.TUTAR, 0) - coalesce(new.TAHSIL, 0);
  if (new.KALAN > 0) then new.DURUM = 1;
  else if (new.KALAN = 0) then new.DURUM = 0;
  else new.DURUM = null;
end^

/* A voucher's amounts are the sums of its notes. The voucher row is locked
   before its notes are summed, so that no other program can commit a change
   of one of them between the sum and the write. */
CREATE PROCEDURE FIS_TOPLA (P_FIS_NO INTEGER)
AS
declare variable kilit integer;
declare variable t_tutar numeric(18,2);
declare variable t_tahsil numeric(18,2);
declare variable t_kalan numeric(18,2);
begin
  if (P_FIS_NO is null) then
    exit;
  if (rdb$get_context('USER_TRANSACTION', 'KLV_FIS_SIL') is not distinct from cast(P_FIS_NO as varchar(20))) then
    exit;
  kilit = null;
  select FIS_NO from FISLER where FIS_NO = :P_FIS_NO with lock into :kilit;
  if (kilit is null) then
    exit;
  select coalesce(sum(TUTAR), 0), coalesce(sum(TAHSIL), 0), coalesce(sum(KALAN), 0)
    from SENET where FIS_NO = :P_FIS_NO
    into :t_tutar, :t_tahsil, :t_kalan;
  update FISLER set TUTAR = :t_tutar, ODENEN = :t_tahsil, KALAN = :t_kalan
   where FIS_NO = :P_FIS_NO
     and (TUTAR is distinct from :t_tutar or ODENEN is distinct from :t_tahsil
          or KALAN is distinct from :t_kalan);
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
      execute procedure FIS_TOPLA(old.FIS_NO);
      execute procedure FIS_TOPLA(new.FIS_NO);
    end
    else if (new.TUTAR is distinct from old.TUTAR or new.TAHSIL is distinct from old.TAHSIL or
             new.KALAN is distinct from old.KALAN) then
      execute procedure FIS_TOPLA(new.FIS_NO);
  end
  else if (inserting) then
    execute procedure FIS_TOPLA(new.FIS_NO);
  else
    execute procedure FIS_TOPLA(old.FIS_NO);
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

CREATE TRIGGER FISLER_BD_SIL FOR FISLER ACTIVE BEFORE DELETE POSITION 0
AS
declare variable onceki varchar(20);
begin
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
  if (not inserting) then
  begin
    c_eski = old.CARI_NO;
    if (rdb$get_context('USER_TRANSACTION', 'KLV_CARI_SIL') is distinct from cast(c_eski as varchar(20))) then
      update CARI set BORC = coalesce(BORC, 0) - coalesce(old.TUTAR, 0),
                      ALACAK = coalesce(ALACAK, 0) - coalesce(old.ODENEN, 0),
                      BAKIYE = coalesce(BAKIYE, 0) - coalesce(old.KALAN, 0)
       where CARI_NO = :c_eski;
  end
  if (not deleting) then
  begin
    c_yeni = new.CARI_NO;
    update CARI set BORC = coalesce(BORC, 0) + coalesce(new.TUTAR, 0),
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

SET TERM ; ^

/* -- database logic: end -- */
/* The first contents of a new database. */
INSERT INTO AYAR (AYAR_NO, HAZIR_FIS_NO, HAZIR_SENET_NO, FIS_NO_EK, FIS_NO_HANE, FIS_NO_EK_NEREYE,
                  TAHMAK_NO, OTO_YEDEK, YEDEK_NE_ZAMAN, YEDEK_YOLU, ONAY_SISTEMI, ONAY_TARIHI)
VALUES (1, 1, 1, '', 4, 'Başına', 1, 'H', '1', '', 'H', NULL);

INSERT INTO FIRMA (FIRMA_NO, FIRMA_UNVANI) VALUES (1, '');

INSERT INTO SENETAYAR (SAYAR_NO, ALAN1, ALAN2, ALAN3, ALAN4, ALAN5, ALAN6, ALAN7)
VALUES (1, 'in', '', 'm', 'm', 'Nakten', '', 'm');

INSERT INTO USERS (USER_ID, USER_ADMIN, USER_NAME, USER_PASSWORD, HAZIR_FIS_NO,
                   FIS_NO_HANE_SAYISI, FIS_NO_EK, FIS_NO_EK_NEREYE, MAKBUZ_NO)
VALUES (GEN_ID(GEN_USERS_ID, 1), 'E', 'NERVIO', 'PAVLIK', 1, 3, 'F', 'Başına', 1);

INSERT INTO PARABIRIM (BIRIM_ID, BIRIM_ADI, SIMGESI)
VALUES (GEN_ID(GEN_PARABIRIM_ID, 1), 'Türk Lirası', 'TL');

COMMIT;
