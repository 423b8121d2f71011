/*
 * Covers entering the application: who the user is, with or without a password, which company is
 * opened, and how an unexpected error is logged under that user and company. The scripted stage
 * types into the dialogs and returns the messages, while the results are read from the session s
 * and from the user's row. One test uses books mirrored on a server, where the statements that
 * cross the wire are recorded and another connection can write in between.
 */
#include "host/sign_in.h"

#include <gmock/gmock.h>

#include <fstream>

#include "host/onerror.h"
#include "host/password.h"
#include "schema/administration.h"
#include "schema/company.h"
#include "schema/first_start.h"
#include "screenkit/screen_menu.h"
#include "support/books.h"
#include "support/mirrored_books.h"
#include "support/stage.h"

namespace compras::test {
namespace {

using namespace schema;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Being Books itself, the fixture lets the tests use s, db, add and folder directly.
struct SignIn : testing::Test, Books {
  SignIn() { s.desktop = &stage.desktop; }

  // The messages are replaced at each call, not gathered, so every check sees those of the last
  // attempt. The answer stays false if sign_in never returns one.
  bool signed_in(const std::string& user, const std::string& script, Messages& said) {
    bool in = false;
    said = stage.play(script, [&] { in = sign_in(s, user); });
    return in;
  }

  Stage stage;
};

TEST_F(SignIn, AUserWithAPasswordMustTypeItAndOneWithoutNeedNot) {
  // The column takes a hash, so the plain password has to go through hash_password first, just as
  // sign_in expects to find it.
  add(usuario, {usuario.usuario = "JL", usuario.nombre = "JOSÉ LUIS",
                usuario.clave_hash = hash_password("ñandú 7")});
  Messages said;
  EXPECT_TRUE(signed_in("ADM", "", said));
  EXPECT_THAT(said, IsEmpty());

  EXPECT_FALSE(signed_in("XX", "", said));
  EXPECT_THAT(said, ElementsAre("No existe el usuario XX"));
  // A code that merely begins with an existing one must not be cut down to ADM and let in.
  EXPECT_FALSE(signed_in("ADMX", "", said));
  EXPECT_THAT(said, ElementsAre(HasSubstr("No existe el usuario ADMX")));

  // The accents count: nandu is not ñandú. After a refusal the dialog stays open, so {ESC} is
  // needed to leave it, and the next script can type the right password in a second attempt.
  EXPECT_FALSE(signed_in("JL", "nandu 7{ENTER}{ESC}", said));
  EXPECT_THAT(said, ElementsAre("Usuario o clave incorrectos"));

  EXPECT_TRUE(signed_in("JL", "wrong{ENTER}ñandú 7{ENTER}", said));
  EXPECT_THAT(said, ElementsAre("Usuario o clave incorrectos"));
  EXPECT_EQ(s.usuario_actual, "JL");
  EXPECT_EQ(s.sys_n_usu, "JOSÉ LUIS");
  EXPECT_THAT(rows_of(db, {usuario.en_uso}, usuario.usuario == "JL"), ElementsAre("1"));
  // Only the hash is kept, and it is salted.
  EXPECT_THAT(rows_of(db, {usuario.clave_hash}, usuario.usuario == "JL").front(),
              testing::Not(HasSubstr("ñandú")));
  // Two hashes of one password differ because of the salt, so a password cannot be checked by
  // hashing it again and comparing the texts.
  EXPECT_NE(hash_password("ñandú 7"), hash_password("ñandú 7"));
}

// On a server, the mark of a user at work is one statement that commits itself, and leaves the
// rest of the row as whoever wrote it last.
TEST(SignInOnAServer, TheUserIsMarkedInAndOutByOneStatementThatKeepsTheRestOfTheRow) {
  MirroredBooks books;
  Stage stage;
  books.s.desktop = &stage.desktop;
  sql::Connection& other = books.server.books().connection();
  books.wire.reset();
  // Another connection changes the name just before the statement that mentions EN_USO goes out.
  // If signing in wrote back the whole row as it had read it, the old name would return and the
  // check on OTRO NOMBRE would fail.
  books.wire.before("EN_USO", [&] {
    ASSERT_TRUE(other.run("UPDATE usuario SET nombre='OTRO NOMBRE' WHERE usuario='ADM'"));
  });
  const auto row = [&] {
    return rows_of(books.server.books(), {usuario.nombre, usuario.en_uso},
                   usuario.usuario == kFirstUser);
  };
  stage.play("", [&] { EXPECT_TRUE(sign_in(books.s, std::string(kFirstUser))); });
  EXPECT_THAT(row(), ElementsAre("OTRO NOMBRE|1"));
  // Everything but the reads is kept, so an explicit BEGIN or COMMIT around the update would
  // appear as a further element and fail the comparison.
  const auto writes = [&] {
    std::vector<std::string> written;
    for (const std::string& statement : books.wire.statements()) {
      if (!statement.starts_with("SELECT")) written.push_back(statement);
    }
    return written;
  };
  EXPECT_THAT(writes(), ElementsAre(HasSubstr("UPDATE USUARIO SET EN_USO=")));

  // Forgets the statements of the sign-in, so that the list holds just what finaliza writes.
  books.wire.reset();
  finaliza(books.s);
  EXPECT_THAT(row(), ElementsAre("OTRO NOMBRE|0"));
  EXPECT_THAT(writes(), ElementsAre(HasSubstr("UPDATE USUARIO SET EN_USO=")));
}

TEST_F(SignIn, AUserLimitedToOneCompanyEntersNoOther) {
  add(empresa, {empresa.empresa = "0002", empresa.nombre = "SEGUNDA"});
  // With emp_entrar set, 0001 is refused although it exists, and an empty choice leads straight to
  // 0002 without a key being typed.
  db.update(usuario, {usuario.emp_entrar = "0002"}, usuario.usuario == kFirstUser);
  Messages said = stage.play("", [&] { EXPECT_FALSE(choose_company(s, "0001")); });
  EXPECT_THAT(said, ElementsAre("El usuario no puede entrar en la empresa 0001"));
  said = stage.play("", [&] { EXPECT_TRUE(choose_company(s, "")); });
  EXPECT_THAT(said, IsEmpty());
  EXPECT_EQ(s.empresa_actual, "0002");
}

TEST_F(SignIn, ACompanyCodeLongerThanItsColumnIsNoneOfOurs) {
  // The session starts with a company, so it is cleared first; otherwise the last check could not
  // tell whether the refused code, cut to 0001, had been entered.
  s.empresa_actual.clear();
  const Messages said = stage.play("", [&] { EXPECT_FALSE(choose_company(s, "0001XYZ")); });
  EXPECT_THAT(said, ElementsAre(HasSubstr("No existe la empresa 0001XYZ")));
  EXPECT_EQ(s.empresa_actual, "");
}

TEST_F(SignIn, AnUnexpectedErrorIsLoggedAndToldAndTheWorkGoesOn) {
  // The log takes the program from the session, so it is set to a value that can be recognised in
  // the line.
  s.sys_prog = "ENTRADAS";
  const Messages said = stage.play("", [&] { onerror(s, std::runtime_error("disco lleno")); });
  ASSERT_EQ(said.size(), 1U);
  EXPECT_THAT(said[0], HasSubstr("disco lleno"));
  EXPECT_THAT(said[0], HasSubstr("errores.log"));
  std::ifstream log(folder.path() / "errores.log");
  std::string line;
  std::getline(log, line);
  // The fields are separated by tabs: user, company, program, then the error's text. What comes
  // before the user is left open by the check.
  EXPECT_THAT(line, HasSubstr("\tADM\t0001\tENTRADAS\tdisco lleno"));
}

}  // namespace
}  // namespace compras::test
