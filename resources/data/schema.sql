-- Event database. Numbers that the SQL compares or sorts carry NUMERIC affinity, so "10" sorts after
-- "9" and a value written as '3' reads back as 3; codes and names stay TEXT exactly as typed.
PRAGMA encoding = 'UTF-8';

CREATE TABLE config (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT,
    txt  TEXT
);

CREATE TABLE jiangxiang (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    jiangxiang TEXT,
    renshu     NUMERIC,
    lunshu     NUMERIC,
    jiangpin   TEXT,
    txt        TEXT
);

CREATE TABLE choujiang_lb (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    名称     TEXT,
    兑奖代号 TEXT UNIQUE,
    必中待定 NUMERIC DEFAULT 0,
    必中轮数 NUMERIC DEFAULT 0,
    状态     TEXT DEFAULT '0',
    轮数     NUMERIC DEFAULT 0,
    奖项     NUMERIC DEFAULT 0
);

CREATE TABLE jiangpin_lb (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    name     TEXT,
    规格     TEXT,
    单位     TEXT,
    数量     NUMERIC DEFAULT 0,
    抽中概率 NUMERIC DEFAULT 0,
    状态     TEXT DEFAULT '0',
    时间     TEXT,
    累计     NUMERIC DEFAULT 0,
    商品介绍 TEXT
);

CREATE TABLE lb_zhongjiang (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    yh_id      NUMERIC,
    奖项       NUMERIC,
    抽奖方式   TEXT,
    抽奖编号   TEXT,
    奖品       NUMERIC,
    轮数       NUMERIC,
    抽奖时间   TEXT,
    中奖后状态 TEXT DEFAULT '0',
    兑奖状态   TEXT DEFAULT '0',
    兑奖时间   TEXT DEFAULT ''
);

CREATE INDEX choujiang_lb_draw ON choujiang_lb (必中待定, 状态, 轮数);
CREATE INDEX lb_zhongjiang_number ON lb_zhongjiang (抽奖编号);

-- The winners register: every result row exactly once, whatever of its participant, level or prize
-- still exists.
CREATE VIEW 中奖列表 AS
SELECT z.id         AS id,
       c.名称       AS 名称,
       c.兑奖代号   AS 兑奖代号,
       j.jiangxiang AS 奖项名称,
       z.抽奖方式   AS 抽奖方式,
       z.抽奖编号   AS 抽奖编号,
       p.name       AS 奖品名称,
       j.jiangpin   AS jiangpin,
       z.轮数       AS 轮数,
       z.抽奖时间   AS 抽奖时间,
       z.中奖后状态 AS 中奖后状态,
       z.兑奖状态   AS 兑奖状态,
       z.兑奖时间   AS 兑奖时间
FROM lb_zhongjiang AS z
LEFT JOIN choujiang_lb AS c ON c.id = z.yh_id
LEFT JOIN jiangxiang AS j ON j.id = z.奖项
LEFT JOIN jiangpin_lb AS p ON p.id = z.奖品
ORDER BY z.id ASC;
