-- Rows that every installation needs. Run after schema.sql.
-- Each statement leaves rows that already exist alone, so the file can be run
-- again on a database in use without changing anything the users have edited.

-- ---------------------------------------------------------------------------
-- The 23 report items, in item order. The names are the captions of the
-- report editor's fields as designed (the spacing inside the short names
-- keeps the editor's labels aligned), so the editor looks the same before
-- and after it takes its captions from this table. Items 22 (machine name)
-- and 23 (report date) have no editor field; they are printed only.
-- The data type is shown in the item names window and nowhere else.
-- Names use U+3000 (ideographic space) in 性　　别, 年　　龄, 科　　室,
-- 床　　号, and ordinary spaces in 检 查 号, 住 院 号, 门 诊 号, 结   果.
-- ---------------------------------------------------------------------------
INSERT OR IGNORE INTO bgxm (xmid, xmmc, sjlx) VALUES
    ('01', '检 查 号', '文本'),   -- examination number      reports pos 24
    ('02', '病人姓名', '文本'),   -- patient name            pos 1
    ('03', '性　　别', '文本'),   -- sex                     pos 2
    ('04', '年　　龄', '数字'),   -- age (with its unit)     pos 3
    ('05', '联系方式', '文本'),   -- contact                 pos 5
    ('06', '科　　室', '文本'),   -- department              pos 6
    ('07', '申请医师', '文本'),   -- requesting physician    pos 7
    ('08', '床　　号', '文本'),   -- bed number              pos 21
    ('09', '住 院 号', '文本'),   -- inpatient number        pos 8
    ('10', '门 诊 号', '文本'),   -- outpatient number       pos 22
    ('11', '检查日期', '日期'),   -- examination date        pos 9
    ('12', '检查次数', '数字'),   -- examination count       pos 20
    ('13', '报告医师', '文本'),   -- reporting physician     pos 12
    ('14', '复核医师', '文本'),   -- reviewing physician     pos 11
    ('15', '收费金额', '数字'),   -- fee                     pos 14
    ('16', '过敏试验', '文本'),   -- allergy test            pos 23
    ('17', '检查部位', '文本'),   -- body parts              pos 15
    ('18', '结   果', '文本'),    -- result                  pos 16
    ('19', '超声描述', '备注'),   -- findings                pos 18
    ('20', '诊断意见', '备注'),   -- diagnostic opinion      pos 19
    ('21', '临床诊断', '文本'),   -- clinical diagnosis      pos 17
    ('22', '机器名称', '文本'),   -- machine name            pos 13
    ('23', '报告日期', '日期');   -- report date             pos 10

-- ---------------------------------------------------------------------------
-- DICOM counters: the last study id and series id handed out. Starting at 0
-- makes the first conversion use study 1 and series 1.
-- ---------------------------------------------------------------------------
INSERT OR IGNORE INTO DCMConvertCS (CSname, CSid) VALUES
    ('studyid', 0),
    ('seriesid', 0);

-- ---------------------------------------------------------------------------
-- The built-in administrator: all eight rights and no password (NULL), so the
-- first sign-in is with an empty password box; set one in 密码设置 right away.
-- The user name gives its reports a reporting physician. The users window
-- refuses to change or delete this row.
-- ---------------------------------------------------------------------------
INSERT OR IGNORE INTO "user"
    (userid, username, userpassword, qx1, qx2, qx3, qx4, qx5, qx6, qx7, qx8)
VALUES
    ('admin', '管理员', NULL, 1, 1, 1, 1, 1, 1, 1, 1);

-- ---------------------------------------------------------------------------
-- Stock-phrase cells: one empty row (txtms NULL) for every cell of every
-- category that the common-descriptions grid can show, so that any cell can
-- be given a phrase in the editor (the editor rewrites txtms of the existing
-- row and adds a row only for a cell that has none).
--
-- The grid's size depends on the screen when the editor follows the screen
-- size, else it is laid out for a 1024-pixel-wide screen:
--   1024-wide layout (and 1024 x 768)   5 columns, 10 rows
--   1366 x 768                          7 columns, 10 rows
--   1280 x 1024                         6 columns,  9 rows
--   1920 x 1080                        10 columns,  8 rows
--   800 x 600                           3 columns, 11 rows
-- The column count grows with the screen's width towards 23 (3840 pixels give
-- 15) and the row count grows on lower screens towards 21 (480 pixels high
-- give 13). Seeding rows 0 to 20 and columns 0 to 22 covers every layout.
--
-- cyms has no declared key, so existing cells are skipped by NOT EXISTS
-- instead of INSERT OR IGNORE.
-- ---------------------------------------------------------------------------
INSERT INTO cyms (flid, "row", col, txtms)
WITH RECURSIVE
    categories(flid) AS (SELECT 1 UNION ALL SELECT flid + 1 FROM categories WHERE flid < 8),
    grid_rows(r)     AS (SELECT 0 UNION ALL SELECT r + 1 FROM grid_rows WHERE r < 20),
    grid_cols(c)     AS (SELECT 0 UNION ALL SELECT c + 1 FROM grid_cols WHERE c < 22)
SELECT categories.flid, grid_rows.r, grid_cols.c, NULL
FROM categories, grid_rows, grid_cols
WHERE NOT EXISTS (
    SELECT 1 FROM cyms
    WHERE cyms.flid = categories.flid AND cyms."row" = grid_rows.r AND cyms.col = grid_cols.c
)
ORDER BY categories.flid, grid_rows.r, grid_cols.c;
