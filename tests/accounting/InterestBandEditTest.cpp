/*
 * Tests CInterestBandSet, which reads an account's interest bands from its three limits and four
 * rates, lets the screen add and edit bands, and writes them back. FromAccount builds the bands
 * top down, each with a kind, upper and lower limit and rate. NewBandKind and NewBand propose the
 * next band, and TakeOver takes a new band (index -1) or an edited one and may add or refuse
 * neighbours. WriteBack stores the limits and rates along with the account's costs and period.
 * Further tests cover the German limit fields and the range-bar chart of the bands.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "accounting/InterestBandEdit.h"
#include "accounting/InterestBandPicture.h"
#include "forecast/chart/Grafik.h"
#include "support/ScriptedMessages.h"

namespace {

using K = EInterestKind;

// Pads the limits to three and the rates to four with zeros, and sets fixed costs 3.0 and period 2
// so every test can check that reading and writing keep them.
CBestandsdatenRow Account(std::vector<double> limits, std::vector<double> rates, int calcZins = 1) {
  CBestandsdatenRow account;
  account.CalcZins = calcZins;
  limits.resize(3, 0.0);
  rates.resize(4, 0.0);
  account.Zins_Grenze_0 = limits[0];
  account.Zins_Grenze_1 = limits[1];
  account.Zins_Grenze_2 = limits[2];
  account.Zins_Proz_0 = rates[0];
  account.Zins_Proz_1 = rates[1];
  account.Zins_Proz_2 = rates[2];
  account.Zins_Proz_3 = rates[3];
  account.BetragFixKosten = 3.0;
  account.BerechnungAm = 2;
  return account;
}

std::vector<K> Kinds(const CInterestBandSet& set) {
  std::vector<K> kinds;
  for (const CEditedBand& band : set.Bands()) kinds.push_back(band.kind);
  return kinds;
}

struct CReadCase {
  const char* name;
  CBestandsdatenRow account;
  std::vector<K> kinds;
  std::vector<double> lowers;
};

TEST(InterestBandEditTest, ReadsTheBandsAsTheScreenShowsThem) {
  // Lower limits are listed top down, and in every case the lowest band ends at kNoLowerLimit.
  // With limits {0, -2000, open} and rates {0.5, 12, 0, 0}, the 0 % band below -2000 is dropped
  // and the Dispo band takes over the open lower end.
  const CReadCase cases[] = {
      {"no interest, no rate: no band", Account({0, 0, 0}, {0, 0, 0, 0}, 0), {}, {}},
      {"only the first rate: one band down without limit", Account({0, 0, 0}, {0.5, 0, 0, 0}),
       {K::Guthabenzins}, {kNoLowerLimit}},
      {"a 0 % band above a band with a rate stays", Account({1000, 0, kNoLowerLimit}, {1, 0, 12, 0}),
       {K::Guthabenzins2, K::Guthabenzins, K::DispoZins}, {1000, 0, kNoLowerLimit}},
      {"0 % bands at the bottom vanish", Account({0, -2000, kNoLowerLimit}, {0.5, 12, 0, 0}),
       {K::Guthabenzins, K::DispoZins}, {0, kNoLowerLimit}},
      {"four bands", Account({1000, 0, -2000}, {1, 0.5, 12, 16}),
       {K::Guthabenzins2, K::Guthabenzins, K::DispoZins, K::Ueberziehungzins}, {1000, 0, -2000, kNoLowerLimit}},
  };
  for (const CReadCase& c : cases) {
    const CInterestBandSet set = CInterestBandSet::FromAccount(c.account);
    EXPECT_EQ(Kinds(set), c.kinds) << c.name;
    std::vector<double> lowers;
    for (const CEditedBand& band : set.Bands()) lowers.push_back(band.lower);
    EXPECT_EQ(lowers, c.lowers) << c.name;
    // Costs and period come from the account in every case, even the one without bands.
    EXPECT_EQ(set.fixedCosts, 3.0) << c.name;
    EXPECT_EQ(set.period, 2) << c.name;
  }
}

TEST(InterestBandEditTest, AFirstBandAloneIsStoredReachingDownWithoutLimit) {
  CBestandsdatenRow account = Account({0, 0, 0}, {0.5, 0, 0, 0});
  CInterestBandSet::FromAccount(account).WriteBack(account);
  // Once written back, the lone band's lower limit is kNoLowerLimit instead of the 0 the account
  // held.
  EXPECT_EQ(account.Zins_Grenze_0, kNoLowerLimit);
  EXPECT_EQ(account.Zins_Proz_0, 0.5);
  EXPECT_EQ(InterestRate(account, -500.0), 0.5);  // every balance uses the first rate now
}

TEST(InterestBandEditTest, ThreeBandsBuiltOneByOneAreWrittenBackWithTheAccountsCostsAndPeriod) {
  CScriptedMessages messages;
  // No limits, no rates and interest off, so the set starts empty.
  CBestandsdatenRow account = Account({}, {}, 0);
  CInterestBandSet set = CInterestBandSet::FromAccount(account);
  ASSERT_EQ(set.NewBandKind(), K::Guthabenzins);
  CEditedBand credit = set.NewBand(K::Guthabenzins);
  EXPECT_EQ(credit.lower, 0.0);
  EXPECT_EQ(credit.upper, kNoUpperLimit);
  credit.rate = 0.5;
  // Index -1 adds the band rather than replacing one.
  ASSERT_TRUE(set.TakeOver(-1, credit));

  ASSERT_EQ(set.NewBandKind(), K::DispoZins);
  CEditedBand dispo = set.NewBand(K::DispoZins);
  EXPECT_EQ(dispo.upper, 0.0);
  EXPECT_EQ(dispo.lower, kNoLowerLimit);
  // A finite lower limit on the Dispo band is what brings the overdraft band below it.
  dispo.lower = -2000.0;
  dispo.rate = 12.0;
  ASSERT_TRUE(set.TakeOver(-1, dispo));
  // The overdraft band below the finite lower limit is made at once.
  ASSERT_EQ(Kinds(set), (std::vector<K>{K::Guthabenzins, K::DispoZins, K::Ueberziehungzins}));
  EXPECT_EQ(set.Bands()[0].lower, 0.0);
  // The overdraft band starts at the Dispo band's lower limit, -2000.0.
  EXPECT_EQ(set.Bands()[2].upper, -2000.0);

  CEditedBand overdraft = set.Bands()[2];
  overdraft.rate = 16.0;
  ASSERT_TRUE(set.TakeOver(2, overdraft));
  set.WriteBack(account);

  // WriteBack switches interest on, since bands now exist.
  EXPECT_EQ(account.CalcZins, 1);
  EXPECT_EQ((std::vector<double>{account.Zins_Grenze_0, account.Zins_Grenze_1, account.Zins_Grenze_2}),
            (std::vector<double>{0, -2000, kNoLowerLimit}));
  EXPECT_EQ((std::vector<double>{account.Zins_Proz_0, account.Zins_Proz_1, account.Zins_Proz_2, account.Zins_Proz_3}),
            (std::vector<double>{0.5, 12, 16, 0}));
  EXPECT_EQ(account.BetragFixKosten, 3.0);
  EXPECT_EQ(account.BerechnungAm, 2);
  EXPECT_TRUE(messages.Texts().empty());
}

TEST(InterestBandEditTest, ADispoBandAfterACreditBandFromZeroKeepsItsLowerLimit) {
  CScriptedMessages messages;
  CInterestBandSet set = CInterestBandSet::FromAccount(Account({}, {}, 0));
  // The braces give kind, upper, lower and rate in that order, as the expected Dispo band below
  // shows.
  ASSERT_TRUE(set.TakeOver(-1, {K::Guthabenzins, kNoUpperLimit, 0.0, 1.0}));
  const CEditedBand dispo = set.NewBand(set.NewBandKind());
  // The Dispo band proposed below a credit band from 0 starts at 0, is open downwards and has rate
  // 0.
  EXPECT_EQ(dispo, (CEditedBand{K::DispoZins, 0.0, kNoLowerLimit, 0.0}));
  ASSERT_TRUE(set.TakeOver(-1, dispo));
  ASSERT_EQ(Kinds(set), (std::vector<K>{K::Guthabenzins, K::DispoZins}));
  // Taking over that band leaves the credit band's lower limit at 0.
  EXPECT_EQ(set.Bands()[0].lower, 0.0);
}

TEST(InterestBandEditTest, AFifthBandIsRefusedAlsoWhenANeighbourWouldMakeIt) {
  struct CCase {
    const char* name;
    CBestandsdatenRow account;
    K edited;
    double upper;
    double lower;
  };
  const CCase cases[] = {
      // A finite lower limit on the overdraft band would add Überziehungzins2 below.
      {"Überziehungzins2", Account({1000, 0, -2000}, {1, 0.5, 12, 16}), K::Ueberziehungzins, -2000.0, -5000.0},
      // A finite upper limit on the credit band would add Guthabenzins2 above.
      {"Guthabenzins2", Account({0, -2000, -5000}, {0.5, 12, 16, 18}), K::Guthabenzins, 1000.0, 0.0},
  };
  for (const CCase& c : cases) {
    CScriptedMessages messages;
    CBestandsdatenRow account = c.account;
    CInterestBandSet set = CInterestBandSet::FromAccount(account);
    // Both accounts already hold four bands, so no kind is offered for a new one.
    ASSERT_EQ(set.Bands().size(), 4u) << c.name;
    EXPECT_EQ(set.NewBandKind(), K::None) << c.name;
    const auto before = set.Bands();
    int index = 0;
    while (set.Bands()[static_cast<std::size_t>(index)].kind != c.edited) ++index;
    CEditedBand band = set.Bands()[static_cast<std::size_t>(index)];
    band.upper = c.upper;
    band.lower = c.lower;
    // Refused: the set stays as before and the single message is kTooManyBandsText.
    EXPECT_FALSE(set.TakeOver(index, band)) << c.name;
    EXPECT_EQ(set.Bands(), before) << c.name;
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{kTooManyBandsText})) << c.name;
    // Nothing is dropped when writing back: the lowest rate stays.
    set.WriteBack(account);
    EXPECT_EQ(account.Zins_Proz_3, c.account.Zins_Proz_3) << c.name;
  }
}

TEST(InterestBandEditTest, OffersKindsOnlyBesideTheirNeighbour) {
  CScriptedMessages messages;
  CInterestBandSet set = CInterestBandSet::FromAccount(Account({}, {}, 0));
  // An empty set offers the two kinds that meet at 0.
  EXPECT_EQ(set.OfferedKinds(-1), (std::vector<K>{K::Guthabenzins, K::DispoZins}));
  ASSERT_TRUE(set.TakeOver(-1, {K::DispoZins, 0.0, kNoLowerLimit, 10.0}));
  // With only a Dispo band, the kinds beside it are offered: credit above and overdraft below.
  EXPECT_EQ(set.OfferedKinds(-1), (std::vector<K>{K::Guthabenzins, K::Ueberziehungzins}));
  // The band's own kind is offered when it is edited.
  EXPECT_EQ(set.OfferedKinds(0), (std::vector<K>{K::Guthabenzins, K::DispoZins}));
  // Defaults of the kinds next to existing bands.
  EXPECT_EQ(set.NewBand(K::Ueberziehungzins).upper, -1000.0);
  ASSERT_TRUE(set.TakeOver(-1, {K::Guthabenzins, 500.0, 0.0, 1.0}));  // a finite upper limit makes the band above
  EXPECT_EQ(Kinds(set), (std::vector<K>{K::Guthabenzins2, K::Guthabenzins, K::DispoZins}));
  // The new Guthabenzins2 band starts at the credit band's upper limit, 500.0.
  EXPECT_EQ(set.Bands()[0].lower, 500.0);
}

TEST(InterestBandEditTest, LimitFieldsReadTheOpenEndsAndGermanNumbers) {
  // Each open end survives the round trip through its field text.
  EXPECT_EQ(ParseLimitField(UpperLimitField(kNoUpperLimit)), kNoUpperLimit);
  EXPECT_EQ(ParseLimitField(LowerLimitField(kNoLowerLimit)), kNoLowerLimit);
  // The field text uses German grouping and a decimal comma, while the plain Text form uses a
  // decimal point without grouping.
  EXPECT_EQ(LowerLimitField(-2000.0), "-2.000,00");
  EXPECT_EQ(ParseLimitField("-2.000,50"), -2000.5);
  EXPECT_EQ(UpperLimitText(kNoUpperLimit), "oben unbegr.");
  EXPECT_EQ(LowerLimitText(-2000.0), "-2000.00");
}

// A bar per band from its lower to its upper limit, in its kind's colour.
struct CBar {
  std::string name;
  int color;
  double lower;
  double upper;
};

// Reads each shown series as one bar, with value 0 as its lower end and value 1 as its upper end.
std::vector<CBar> Bars(const CGrafik& chart) {
  std::vector<CBar> bars;
  for (const int number : chart.ShownSeries()) {
    const CChartSeries& series = chart.Series(number);
    bars.push_back({series.name, series.color, chart.Value(number, 0), chart.Value(number, 1)});
  }
  return bars;
}

TEST(InterestBandEditTest, ThePictureDrawsOpenEndsAtTwiceTheWidestFiniteLimitLessOne) {
  struct CCase {
    const char* name;
    CBestandsdatenRow account;
    int end;
    std::vector<std::tuple<K, double, double>> bars;
  };
  // A widest finite limit of -2000 gives 2 × 2000 − 1 = 3999, and 1000.75 is truncated to 1000,
  // giving 1999. With no band, or only 0 as a finite limit, the end is 1999 as well. Open ends are
  // drawn at plus or minus the end.
  const CCase cases[] = {
      {"no band", Account({0, 0, 0}, {0, 0, 0, 0}, 0), 1999, {}},
      {"one band open at both ends", Account({0, 0, 0}, {0.5, 0, 0, 0}), 1999,
       {{K::Guthabenzins, -1999.0, 1999.0}}},
      {"only 0 as a finite limit", Account({0, kNoLowerLimit, 0}, {0.5, 12, 0, 0}), 1999,
       {{K::Guthabenzins, 0.0, 1999.0}, {K::DispoZins, -1999.0, 0.0}}},
      {"three bands", Account({0, -2000, kNoLowerLimit}, {0.5, 12, 16, 0}), 3999,
       {{K::Guthabenzins, 0.0, 3999.0}, {K::DispoZins, -2000.0, 0.0}, {K::Ueberziehungzins, -3999.0, -2000.0}}},
      {"the widest limit truncated", Account({1000.75, 0, kNoLowerLimit}, {1, 0.5, 12, 0}), 1999,
       {{K::Guthabenzins2, 1000.75, 1999.0}, {K::Guthabenzins, 0.0, 1000.75}, {K::DispoZins, -1999.0, 0.0}}},
  };
  for (const CCase& c : cases) {
    const CInterestBandSet set = CInterestBandSet::FromAccount(c.account);
    EXPECT_EQ(BandPictureEnd(set), c.end) << c.name;
    CGrafik chart;
    FillBandChart(chart, set);
    EXPECT_EQ(chart.Kind(), kChartRangeBars) << c.name;
    std::vector<CBar> expected;
    for (const auto& [kind, lower, upper] : c.bars) {
      // The series number is the kind's enum value, and the expected colour is the default for
      // that number.
      const int number = static_cast<int>(kind);
      expected.push_back({std::string(InterestKindName(kind)), DefaultSeriesColor(number), lower, upper});
    }
    const std::vector<CBar> bars = Bars(chart);
    ASSERT_EQ(bars.size(), expected.size()) << c.name;
    for (std::size_t i = 0; i < bars.size(); ++i) {
      EXPECT_EQ(bars[i].name, expected[i].name) << c.name;
      EXPECT_EQ(bars[i].color, expected[i].color) << c.name;
      EXPECT_EQ(bars[i].lower, expected[i].lower) << c.name;
      EXPECT_EQ(bars[i].upper, expected[i].upper) << c.name;
    }
  }
}

}  // namespace
