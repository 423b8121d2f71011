find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport Qml Svg Test)
find_package(fmt REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ODBC REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)

find_package(PkgConfig REQUIRED)
pkg_check_modules(sodium REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(xlsxwriter REQUIRED IMPORTED_TARGET xlsxwriter)
pkg_check_modules(libpq REQUIRED IMPORTED_TARGET libpq)

# The variant of the decimal library that takes values, rounding and flags as plain arguments.
find_library(DECIMAL_LIBRARY bidgcc000 REQUIRED)
