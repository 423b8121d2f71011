#pragma once

#include "platform/tables/database.h"

namespace compras::schema {

/// The company and the user that a new installation begins with.
inline constexpr std::string_view kFirstCompany = "0001";
inline constexpr std::string_view kFirstUser = "ADM";

/// Gives tables that hold no company yet the first company with its warehouse, the first user and
/// the Spanish VAT rates. Answers whether it did.
bool first_start(Database& db);

/// Adds sample suppliers, clients, articles, currencies and payment methods to the first company,
/// unless it has suppliers, articles or payment methods already. Answers whether it did.
bool add_demo_data(Database& db);

}  // namespace compras::schema
