-- Report database (data.mdb, an SQLite 3 file).
--
-- Every window reads its rows by column position after "select *", so the
-- order of the columns below is part of the stored format: never reorder,
-- insert or drop a column. New columns, if ever needed, go at the end.
--
-- Conventions:
--   * Autonumbers are INTEGER PRIMARY KEY AUTOINCREMENT: keys rise with each
--     insert and a deleted key is never handed out again.
--   * Text keys that users type compare without regard to letter case
--     (COLLATE NOCASE), as the data store of earlier installations did.
--   * Dates are TEXT 'YYYY-MM-DD' without a time of day. The type is declared
--     TEXT (not DATE) on purpose, so that the ODBC driver hands the text over
--     unchanged instead of converting it.
--   * Pictures are BLOBs holding JPEG bytes; rights and flags are INTEGER 0/1.
--   * "user" and "row" are quoted wherever they are used as names.
--
-- The file can be run on an existing database: it only adds what is missing.

-- ---------------------------------------------------------------------------
-- reports: one examination report. 33 columns, positions 0 to 32.
-- Several names do not say what the column holds; the comments do.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS reports (
    ctid            INTEGER PRIMARY KEY AUTOINCREMENT, --  0 key of the report
    brname          TEXT COLLATE NOCASE,               --  1 patient name
    sex             TEXT,                              --  2 sex: 男 / 女
    age             NUMERIC,                           --  3 age, a number (NUMERIC keeps 35 as 35, 1.5 as 1.5)
    ageunit         TEXT,                              --  4 unit of the age: 岁 / 月 / 天
    bedid           TEXT,                              --  5 patient contact (telephone or address)
    sectionoffice   TEXT,                              --  6 referring department, by name
    utpatientid     TEXT,                              --  7 requesting physician, by name
    inpatientid     TEXT,                              --  8 inpatient number
    pgdate          TEXT,                              --  9 examination date 'YYYY-MM-DD'
    rpdate          TEXT,                              -- 10 report date 'YYYY-MM-DD': day of the first save
    pgdr            TEXT,                              -- 11 reviewing physician, by name
    rpdr            TEXT,                              -- 12 reporting physician (user who created the report)
    facility        TEXT,                              -- 13 machine name of the workstation; '' when not set
    times           REAL,                              -- 14 fee amount, decimals allowed; 0 when left empty
    part            TEXT,                              -- 15 examined body parts, names joined by ','
    checktechnique  TEXT,                              -- 16 result: 阴性 / 阳性
    checkname       TEXT,                              -- 17 clinical diagnosis
    checksymptom    TEXT,                              -- 18 ultrasound description (findings), CR LF line breaks
    checkconclusion TEXT,                              -- 19 diagnostic opinion, CR LF line breaks
    obligate1       NUMERIC,                           -- 20 examination count, a number
    obligate2       TEXT,                              -- 21 bed number
    obligate3       TEXT,                              -- 22 outpatient number
    obligate4       TEXT,                              -- 23 allergy test
    obligate5       TEXT COLLATE NOCASE,               -- 24 examination number (required)
    obligate6       TEXT,                              -- 25 spare, never read or written by the program
    obligate7       TEXT,                              -- 26 spare, never read or written by the program
    obligate8       TEXT,                              -- 27 spare, never read or written by the program
    obligate9       TEXT,                              -- 28 spare, never read or written by the program
    rptimage1       BLOB,                              -- 29 JPEG bytes of report picture 1, or NULL
    rptimage2       BLOB,                              -- 30 JPEG bytes of report picture 2, or NULL
    rptimage3       BLOB,                              -- 31 JPEG bytes of report picture 3, or NULL
    rptimage4       BLOB                               -- 32 JPEG bytes of report picture 4, or NULL
);

-- The main window lists the reports of one report date.
CREATE INDEX IF NOT EXISTS reports_rpdate ON reports (rpdate);
-- The query window and the statistics filter on the examination date.
CREATE INDEX IF NOT EXISTS reports_pgdate ON reports (pgdate);
-- Earlier reports of a patient: by examination number or by patient name.
CREATE INDEX IF NOT EXISTS reports_obligate5 ON reports (obligate5);
CREATE INDEX IF NOT EXISTS reports_brname ON reports (brname);
-- The query window finds names by any part of them: a trigram index over
-- brname, kept in step with reports by the triggers below. Databases made
-- before it existed are searched without it.
CREATE VIRTUAL TABLE IF NOT EXISTS reports_name_index
    USING fts5(brname, content='reports', content_rowid='ctid', tokenize='trigram');
CREATE TRIGGER IF NOT EXISTS reports_name_index_insert AFTER INSERT ON reports BEGIN
    INSERT INTO reports_name_index (rowid, brname) VALUES (new.ctid, new.brname);
END;
CREATE TRIGGER IF NOT EXISTS reports_name_index_delete AFTER DELETE ON reports BEGIN
    INSERT INTO reports_name_index (reports_name_index, rowid, brname) VALUES ('delete', old.ctid, old.brname);
END;
CREATE TRIGGER IF NOT EXISTS reports_name_index_update AFTER UPDATE OF ctid, brname ON reports BEGIN
    INSERT INTO reports_name_index (reports_name_index, rowid, brname) VALUES ('delete', old.ctid, old.brname);
    INSERT INTO reports_name_index (rowid, brname) VALUES (new.ctid, new.brname);
END;

-- ---------------------------------------------------------------------------
-- "user": who may sign in, under which id and name, with which rights.
-- userpassword is NULL (no password), a PHC hash string, or a plain text
-- left by an earlier installation (replaced by a hash at the next sign-in).
-- qx1 view/print reports, qx2 edit own reports, qx3 edit others' reports,
-- qx4 live video, qx5 base data, qx6 templates and vocabulary,
-- qx7 query and statistics, qx8 backup, restore and clearing.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS "user" (
    userid       TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, --  0 sign-in id
    username     TEXT,                                     --  1 display name (copied into reports as text)
    userpassword TEXT,                                     --  2 stored password, see above
    qx1          INTEGER,                                  --  3 rights, 1 = granted
    qx2          INTEGER,                                  --  4
    qx3          INTEGER,                                  --  5
    qx4          INTEGER,                                  --  6
    qx5          INTEGER,                                  --  7
    qx6          INTEGER,                                  --  8
    qx7          INTEGER,                                  --  9
    qx8          INTEGER                                   -- 10
);

-- ---------------------------------------------------------------------------
-- section: departments. The key is typed by the user, must read as a whole
-- number, and is compared as text ('05' and '5' are different keys).
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS section (
    ksid   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, -- 0 department id
    ksname TEXT                                      -- 1 department name
);

-- ---------------------------------------------------------------------------
-- doctor: requesting physicians.
-- ksid holds the department's id as plain decimal text without leading
-- zeros; no link to section is enforced.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS doctor (
    dcid   TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, -- 0 physician code
    dcname TEXT,                                     -- 1 physician name
    ksid   TEXT                                      -- 2 department id, decimal text
);

-- ---------------------------------------------------------------------------
-- checkjs: stock phrases of the clinical diagnosis, numbered by the user.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS checkjs (
    smjsid TEXT COLLATE NOCASE NOT NULL PRIMARY KEY, -- 0 number of the phrase (any text)
    smjs   TEXT                                      -- 1 the phrase, may hold CR LF
);

-- ---------------------------------------------------------------------------
-- bodypart: examination body parts (upper level of the template tree).
-- The windows hold part ids in 16 bits, so ids stay below 32768.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS bodypart (
    partid   INTEGER PRIMARY KEY AUTOINCREMENT, -- 0 key of the part
    partname TEXT                               -- 1 part name (not unique)
);

-- ---------------------------------------------------------------------------
-- assortpart: categories of a body part (lower level of the template tree).
-- partid names a bodypart row; the link is not enforced, so deleting a part
-- leaves its categories in place.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS assortpart (
    assortid   INTEGER PRIMARY KEY AUTOINCREMENT, -- 0 key of the category
    assortname TEXT,                              -- 1 category name (not unique)
    partid     INTEGER                            -- 2 owning bodypart.partid
);

-- ---------------------------------------------------------------------------
-- templet: findings templates, filed under a category (assortid).
-- Positions 0, 5, 6 and 7 are read by position; assortid is only named in
-- statements. The four spare columns are never read or written.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS templet (
    mbid            INTEGER PRIMARY KEY AUTOINCREMENT, -- 0 key of the template
    assortid        INTEGER,                           -- 1 category (assortpart.assortid), not enforced
    obligate2       TEXT,                              -- 2 spare
    obligate3       TEXT,                              -- 3 spare
    obligate4       TEXT,                              -- 4 spare
    checksymptom    TEXT,                              -- 5 ultrasound description
    checkconclusion TEXT,                              -- 6 diagnostic opinion
    obligate1       TEXT,                              -- 7 template name (not unique)
    obligate5       TEXT                               -- 8 spare
);

CREATE INDEX IF NOT EXISTS templet_assortid ON templet (assortid);

-- ---------------------------------------------------------------------------
-- zymc: vocabulary terms. id gives the order of the terms. A term whose
-- keyword fl is 'V' is a quick button of the report editor; any keyword is
-- also searched by the word suggestions. Empty keywords are stored as NULL.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS zymc (
    id   INTEGER PRIMARY KEY AUTOINCREMENT, -- 0 key and order of the term
    name TEXT,                              -- 1 the term, never empty
    fl   TEXT COLLATE NOCASE                -- 2 keyword or NULL ('v' counts as 'V')
);

-- ---------------------------------------------------------------------------
-- cyms: stock phrases of the common-descriptions grid, one row per category
-- (flid 1 to 8) and grid cell (row, col counted from 0). Every cell that can
-- hold a phrase is installed with the database (defaults.sql) and the editor
-- rewrites txtms; only a phrase typed into a cell that has no row adds one.
-- Nothing deletes rows. No key is declared, as the editor copes with a cell
-- that has two rows; the index only serves the editor's lookups.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS cyms (
    flid  INTEGER, -- 0 category 1 to 8
    "row" INTEGER, -- 1 grid row, from 0
    col   INTEGER, -- 2 grid column, from 0
    txtms TEXT     -- 3 the phrase; NULL shows as an empty cell
);

CREATE INDEX IF NOT EXISTS cyms_cell ON cyms (flid, "row", col);

-- ---------------------------------------------------------------------------
-- bgxm: the 23 report item names, in item order by xmid (compared as text).
-- Only xmmc is ever written; rows are installed with the database.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS bgxm (
    xmid TEXT NOT NULL PRIMARY KEY, -- 0 item code, '01' to '23'
    xmmc TEXT,                      -- 1 item name: caption in the editor, the templates and the sheet
    sjlx TEXT                       -- 2 data type of the item, shown only
);

-- ---------------------------------------------------------------------------
-- DCMConvertCS: DICOM id counters. CSid is the last id handed out; the
-- next study or series uses CSid + 1. Rows 'studyid' and 'seriesid' are
-- installed with the database; the program never inserts or deletes rows.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS DCMConvertCS (
    CSname TEXT NOT NULL PRIMARY KEY, -- 0 counter name
    CSid   INTEGER                    -- 1 last id used, 32-bit
);

-- ---------------------------------------------------------------------------
-- Study: filled by an outside program. This program only sets Status to
-- NULL in the rows that name a report it deletes. Status holds the report's
-- ctid as decimal text, or NULL. No link to reports is enforced. Only
-- Status is relied on; the other two columns are for the outside filler.
-- ---------------------------------------------------------------------------
CREATE TABLE IF NOT EXISTS Study (
    StudyId  INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
    StudyUID TEXT,                              -- study instance UID, as the filler stores it
    Status   TEXT                               -- ctid of the report using the study, or NULL
);

CREATE INDEX IF NOT EXISTS Study_Status ON Study (Status);
