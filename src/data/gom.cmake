# Writes the schema script into a C++ source as bytes, so that a new database
# and the upgrade tool use the same schema: cmake -DGIRDI=.. -DCIKTI=.. -P gom.cmake
file(READ "${GIRDI}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bayt "${hex}")
file(WRITE "${CIKTI}"
  "// Generated from ${GIRDI}; do not edit.\n"
  "#include <QByteArray>\n"
  "namespace {\n"
  "const unsigned char kSema[] = {${bayt}0x00};\n"
  "}\n"
  "QByteArray GomuluSema()\n"
  "{\n"
  "    return QByteArray(reinterpret_cast<const char *>(kSema), sizeof kSema - 1);\n"
  "}\n")
