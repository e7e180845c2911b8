-- Demonstration rows, so that a first start shows something.
INSERT INTO config (name, txt) VALUES ('软件名称', '年会抽奖');
INSERT INTO config (name, txt) VALUES ('抽奖默认打开', '0');
INSERT INTO config (name, txt) VALUES ('谢谢参与', '100');

INSERT INTO jiangxiang (jiangxiang, renshu, lunshu, jiangpin, txt) VALUES
    ('参与奖', '20', '2', '精美纪念品', '人人有机会'),
    ('三等奖', '10', '1', '保温杯', ''),
    ('二等奖', '5', '1', '蓝牙音箱', '现场领取'),
    ('一等奖', '3', '1', '平板电脑', '年会压轴'),
    ('特等奖', '1', '1', '笔记本电脑', '最终大奖');

INSERT INTO jiangpin_lb (name, 规格, 单位, 数量, 抽中概率, 状态, 时间, 累计, 商品介绍) VALUES
    ('笔记本电脑', '14寸', '台', '1', '0.5', '0', '2026-12-1', '0', '轻薄办公本'),
    ('蓝牙音箱', '便携款', '个', '5', '5', '0', '2026-12-1', '0', '户外防水'),
    ('保温杯', '500ml', '个', '20', '20', '0', '2026-12-1', '0', '不锈钢内胆'),
    ('纪念徽章', '金属', '枚', '100', '50', '0', '2026-12-1', '0', '活动纪念');

-- Sixty participants with five-digit codes 00001 to 00060.
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60)
INSERT INTO choujiang_lb (名称, 兑奖代号, 必中待定, 必中轮数, 状态, 轮数, 奖项)
SELECT substr('张王李赵刘陈杨黄周吴徐孙', (i % 12) + 1, 1) ||
       substr('伟芳娜敏静磊洋勇艳杰涛明超秀霞平刚桂', (i % 18) + 1, 1) ||
       CASE WHEN i % 3 = 0 THEN '' ELSE substr('华英玉兰建国志强文丽', (i % 10) + 1, 1) END,
       printf('%05d', i), '0', '0', '0', '0', '0'
FROM n;
