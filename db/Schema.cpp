#include "db/Schema.h"

namespace Schema {

QStringList tableStatements()
{
    return {
        "CREATE TABLE IF NOT EXISTS staff ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "staff_name TEXT NOT NULL,"
        "login_name TEXT NOT NULL UNIQUE,"
        "login_pwd TEXT NOT NULL,"
        "role TEXT NOT NULL,"
        "phone TEXT,"
        "create_time DATETIME DEFAULT CURRENT_TIMESTAMP,"
        "remark TEXT)",

        "CREATE TABLE IF NOT EXISTS supplier ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "supplier_name TEXT NOT NULL,"
        "contact_person TEXT,"
        "phone TEXT,"
        "address TEXT,"
        "tax_no TEXT,"
        "remark TEXT,"
        "create_time DATETIME DEFAULT CURRENT_TIMESTAMP)",

        "CREATE TABLE IF NOT EXISTS customer ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "customer_name TEXT NOT NULL,"
        "contact_person TEXT,"
        "phone TEXT,"
        "address TEXT,"
        "level TEXT,"
        "remark TEXT,"
        "create_time DATETIME DEFAULT CURRENT_TIMESTAMP)",

        "CREATE TABLE IF NOT EXISTS goods_category ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "category_name TEXT NOT NULL UNIQUE,"
        "parent_id INTEGER DEFAULT 0,"
        "remark TEXT)",

        "CREATE TABLE IF NOT EXISTS goods ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "goods_name TEXT NOT NULL,"
        "spec TEXT,"
        "unit TEXT NOT NULL,"
        "category_id INTEGER NOT NULL,"
        "barcode TEXT UNIQUE,"
        "purchase_price REAL NOT NULL DEFAULT 0,"
        "sale_price REAL NOT NULL DEFAULT 0,"
        "stock_num INTEGER DEFAULT 0,"
        "min_stock INTEGER DEFAULT 0,"
        "is_delete INTEGER DEFAULT 0,"
        "create_time DATETIME DEFAULT CURRENT_TIMESTAMP,"
        "FOREIGN KEY (category_id) REFERENCES goods_category(id) ON DELETE SET NULL)",

        "CREATE TABLE IF NOT EXISTS stock ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "goods_id INTEGER NOT NULL UNIQUE,"
        "stock_num INTEGER NOT NULL DEFAULT 0,"
        "lock_num INTEGER DEFAULT 0,"
        "last_update DATETIME DEFAULT CURRENT_TIMESTAMP,"
        "FOREIGN KEY (goods_id) REFERENCES goods(id) ON DELETE CASCADE)",

        "CREATE TABLE IF NOT EXISTS purchase_order ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "purchase_no TEXT NOT NULL UNIQUE,"
        "supplier_id INTEGER NOT NULL,"
        "staff_id INTEGER NOT NULL,"
        "total_money REAL NOT NULL DEFAULT 0,"
        "yfje_money REAL NOT NULL DEFAULT 0,"
        "wfqk_money REAL NOT NULL DEFAULT 0,"
        "order_status TEXT NOT NULL DEFAULT '待入库',"
        "order_time DATETIME DEFAULT CURRENT_TIMESTAMP,"
        "remark TEXT,"
        "FOREIGN KEY (supplier_id) REFERENCES supplier(id),"
        "FOREIGN KEY (staff_id) REFERENCES staff(id))",

        "CREATE TABLE IF NOT EXISTS purchase_detail ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "purchase_id INTEGER NOT NULL,"
        "goods_id INTEGER NOT NULL,"
        "buy_num INTEGER NOT NULL DEFAULT 0,"
        "buy_price REAL NOT NULL DEFAULT 0,"
        "sub_total REAL NOT NULL DEFAULT 0,"
        "FOREIGN KEY (purchase_id) REFERENCES purchase_order(id) ON DELETE CASCADE,"
        "FOREIGN KEY (goods_id) REFERENCES goods(id))",

        "CREATE TABLE IF NOT EXISTS sale_order ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "sale_no TEXT NOT NULL UNIQUE,"
        "customer_id INTEGER NOT NULL,"
        "staff_id INTEGER NOT NULL,"
        "total_money REAL NOT NULL DEFAULT 0,"
        "yfje_money REAL NOT NULL DEFAULT 0,"
        "fwqk_money REAL NOT NULL DEFAULT 0,"
        "pay_status TEXT NOT NULL DEFAULT '未收款',"
        "order_status TEXT NOT NULL DEFAULT '待出库',"
        "order_time DATETIME DEFAULT CURRENT_TIMESTAMP,"
        "remark TEXT,"
        "FOREIGN KEY (customer_id) REFERENCES customer(id),"
        "FOREIGN KEY (staff_id) REFERENCES staff(id))",

        "CREATE TABLE IF NOT EXISTS sale_detail ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "sale_id INTEGER NOT NULL,"
        "goods_id INTEGER NOT NULL,"
        "sale_num INTEGER NOT NULL DEFAULT 0,"
        "sale_price REAL NOT NULL DEFAULT 0,"
        "sub_total REAL NOT NULL DEFAULT 0,"
        "FOREIGN KEY (sale_id) REFERENCES sale_order(id) ON DELETE CASCADE,"
        "FOREIGN KEY (goods_id) REFERENCES goods(id))",

        "CREATE TABLE IF NOT EXISTS stock_log ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "goods_id INTEGER NOT NULL,"
        "change_num INTEGER NOT NULL,"
        "before_stock INTEGER NOT NULL,"
        "after_stock INTEGER NOT NULL,"
        "bill_type TEXT NOT NULL,"
        "bill_id INTEGER NOT NULL,"
        "operate_staff INTEGER NOT NULL,"
        "operate_time DATETIME DEFAULT CURRENT_TIMESTAMP,"
        "remark TEXT,"
        "FOREIGN KEY (goods_id) REFERENCES goods(id),"
        "FOREIGN KEY (operate_staff) REFERENCES staff(id))",

        "CREATE TABLE IF NOT EXISTS purchase_return ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "return_no TEXT,"
        "supplier_id INTEGER,"
        "staff_id INTEGER,"
        "return_date DATETIME,"
        "total_amount REAL,"
        "status TEXT,"
        "remark TEXT,"
        "create_time DATETIME)",

        "CREATE TABLE IF NOT EXISTS purchase_return_item ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "purchase_return_id INTEGER,"
        "goods_id INTEGER,"
        "goods_name TEXT,"
        "return_qty INTEGER,"
        "price REAL,"
        "subtotal REAL)",

        "CREATE TABLE IF NOT EXISTS customer_return ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "return_no TEXT,"
        "customer_id INTEGER,"
        "return_date DATETIME,"
        "total_amount REAL,"
        "status TEXT,"
        "return_reason TEXT,"
        "remark TEXT,"
        "create_time DATETIME)",

        "CREATE TABLE IF NOT EXISTS customer_return_item ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "customer_return_id INTEGER,"
        "goods_id INTEGER,"
        "goods_name TEXT,"
        "return_qty INTEGER,"
        "price REAL,"
        "subtotal REAL)",

        "CREATE TABLE IF NOT EXISTS MyValues ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT,"
        "TextOne TEXT,"
        "TextTwo TEXT,"
        "TextThree TEXT)",
    };
}

QList<QPair<QString, QString>> indexStatements()
{
    // each index's name, and its statement after "CREATE INDEX IF NOT EXISTS" and the name
    const QList<QPair<QString, QString>> definitions = {
        // a document's lines are always looked up by their header's id
        {"idx_purchase_detail_purchase_id", "ON purchase_detail(purchase_id)"},
        {"idx_sale_detail_sale_id", "ON sale_detail(sale_id)"},
        // the overview sums the profit of every sales line: read through this
        // index the lines come in goods order, so each goods row is met in
        // turn instead of at random
        {"idx_sale_detail_goods", "ON sale_detail(goods_id, sale_price, sale_num)"},
        {"idx_purchase_return_item_return_id", "ON purchase_return_item(purchase_return_id)"},
        {"idx_customer_return_item_return_id", "ON customer_return_item(customer_return_id)"},
        // the goods, supplier and customer lists page through the ids alone:
        // skipping rows in these narrow indexes is several times faster than
        // skipping whole rows
        {"idx_goods_id", "ON goods(id)"},
        {"idx_supplier_id", "ON supplier(id)"},
        {"idx_customer_id", "ON customer(id)"},
        // every page action of a query window counts its documents: a narrow
        // index is read instead of every header row
        {"idx_purchase_order_id", "ON purchase_order(id)"},
        {"idx_purchase_return_id", "ON purchase_return(id)"},
        {"idx_sale_order_id", "ON sale_order(id)"},
        {"idx_customer_return_id", "ON customer_return(id)"},
        // the goods to restock are counted and paged through the ids of just
        // those rows instead of a scan over every goods row
        {"idx_goods_restock", "ON goods(id) WHERE stock_num<=min_stock"},
        // The overview's return profit walk, like the sales lines above. Its
        // sums over the orders and returns read these narrow copies of their
        // columns instead of whole rows; each begins with the id, so the reals
        // are added in the table's order, which a sum in another order could
        // miss in the last digits. The goods' stock value has none: every
        // stock update of every save would have to rewrite it, which doubles
        // a save's statements for a few hundredths of a second in the overview.
        {"idx_customer_return_item_goods", "ON customer_return_item(goods_id, price, return_qty)"},
        {"idx_sale_order_money", "ON sale_order(id, pay_status, total_money, yfje_money)"},
        {"idx_customer_return_amount", "ON customer_return(id, total_amount)"},
        // an arrears search looks up the orders of the matching customers
        {"idx_sale_order_customer", "ON sale_order(customer_id)"},
    };
    QList<QPair<QString, QString>> statements;
    for (const auto &index : definitions)
        statements.append({index.first, QStringLiteral("CREATE INDEX IF NOT EXISTS %1 %2")
                                             .arg(index.first, index.second)});
    return statements;
}

// Relies on login_name being UNIQUE: while a row with the login name admin exists, the insert is
// refused and that row keeps its current password and role. If the row was deleted or given
// another login name, the next start adds a fresh one with the initial digest.
QString adminSeed()
{
    // The single placeholder is login_pwd; the caller binds the finished digest to it before exec.
    return QStringLiteral("INSERT INTO staff (staff_name,login_name,login_pwd,role,phone) "
                          "VALUES ('系统管理员','admin',?,'admin','13800138000')");
}

// One insert for three rows succeeds or fails as a whole, as SQLite undoes the statement at the
// first category_name already taken. With 食品 deleted but 家电 still there, a restart adds nothing;
// once all three names are gone, it adds all three again.
QString categorySeed()
{
    // A parent_id of 0 points at no seeded category, since generated ids start at 1.
    return QStringLiteral("INSERT INTO goods_category (category_name,parent_id) "
                          "VALUES ('食品',0),('家电',0),('日用品',0)");
}

}
