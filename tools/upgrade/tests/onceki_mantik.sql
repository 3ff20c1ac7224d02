/* The database logic of the version before a note passed its difference on to
   its voucher: the voucher was summed again at every change of a note
   (FIS_TOPLA). tst_gecis makes a database of that version from it and
   upgrades it. */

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
