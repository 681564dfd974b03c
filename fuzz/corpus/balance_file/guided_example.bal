
 TERRAVEL: water and salt balance of the internal polygons
 "Name of this file: /tmp/tmp.QjigdrnIeF/f.bal
 "Name of the input file: /tmp/tmp.QjigdrnIeF/f.inp

 Water in m3, and in mm over the area of the polygons. Salt in tonnes, and in dS/m x m over
 the area (a salinity times a depth of water, the unit of Zs); 1 dS/m is taken as 0.64 kg
 of salt per m3 of water.
 Storage change: positive when the polygons store more. Adjustments: the water and salt that
 the engine's own rules remove (+) or add (-). Closure error = in - out - storage change
 - adjustments, also in % of the inflow.
 The network's terms leave out the exchange between internal polygons; what of that exchange
 does not cancel is an adjustment. The engine moves no salt with the transition-zone flows
 between polygons nor with Qout. Per polygon and month: the file f_balance.csv.

  MONTH:     1    network of 9 internal polygons, area 921875.0 m2
 *************
 WATER                                                                       m3            mm
 In          rain                                                       27656.2        30.000
             field irrigation from the canals (without re-use)         126593.8       137.322
             canal seepage (effective, LcEff)                           16562.5        17.966
             surface inflow onto U land (SiU)                               0.0         0.000
             transition zone inflow from external polygons                773.7         0.839
             aquifer inflow from external polygons                       7729.8         8.385
             deep aquifer inflow (Qinf)                                   260.4         0.282
             total in                                                  179576.4       194.795
 Out         actual evapotranspiration of A land                        55078.1        59.746
             actual evapotranspiration of B land                        35437.5        38.441
             actual evapotranspiration of U land                         8265.7         8.966
             surface runoff and surface drainage                         8390.6         9.102
             subsurface drainage less re-used water (Gd - Gu)           39069.9        42.381
             well discharge less re-used water (Gw - Fw Gw)              9125.0         9.898
             transition zone outflow to external polygons                 802.0         0.870
             aquifer outflow to external polygons                        8851.9         9.602
             deep aquifer outflow (Qout)                                    0.0         0.000
             total out                                                 165020.8       179.006
 Storage     ground water (level change x storage coeff.)               -4015.7        -4.356
             ponded water above the soil surface                            0.0         0.000
             total storage change                                       -4015.7        -4.356
 Adjustments water of a land use below 0.001, left out                      0.0         0.000
             capillary rise taken twice (also as percolation)            1312.6         1.424
             re-used water not added to the root zone                   17281.2        18.746
             semi-confined: transition flow not stored                      0.0         0.000
             exchange of internal polygons not cancelling                 -22.5        -0.024
             total adjustments                                          18571.3        20.145
 Closure error (in - out - storage - adjustments)                    -4.37E-011    -4.74E-014    -2.43E-014 % of the inflow
 Within      seepage up through the semi-confining layer                 -926.1        -1.005

 SALT                                                                         t      dS/m x m
 In          irrigation water on the fields (without re-use)             71.647        0.1214
             surface inflow onto U land (SiU)                             0.000        0.0000
             canal seepage                                               12.304        0.0209
             aquifer inflow from external polygons                       14.841        0.0252
             deep aquifer inflow (Qinf x Cinf)                            1.333        0.0023
             total in                                                   100.126        0.1697
 Out         surface runoff and surface drainage                          6.064        0.0103
             subsurface drainage less re-used water                      76.528        0.1297
             well water less re-used water                               19.927        0.0338
             aquifer outflow to external polygons                        16.998        0.0288
             total out                                                  119.517        0.2026
 Storage     above the soil surface (Zs)                                 47.225        0.0800
             root zone of A land                                         23.564        0.0399
             root zone of B land                                         16.298        0.0276
             root zone of U land                                          3.471        0.0059
             transition zone (no drains)                                -15.932       -0.0270
             transition zone above the drains                           -22.571       -0.0383
             transition zone below the drains                           -25.728       -0.0436
             aquifer                                                      3.958        0.0067
             total storage change                                        30.286        0.0513
 Adjustments surface / root zone exchange unequal                       -48.835       -0.0828
             root zone / transition zone exchange unequal                -0.046       -0.0001
             above / below the drains exchange unequal                    0.027        0.0000
             transition zone / aquifer exchange unequal                   0.009        0.0000
             semi-confining layer seepage, aquifer side only             -1.998       -0.0034
             U root zone change reduced above 16 dS/m                     0.000        0.0000
             repairs: salinity not above 0 set to 0.1 x old               0.000        0.0000
             aquifer after a decrease: geometric mean                    -0.168       -0.0003
             salt of Qinf, not added by the engine                        1.333        0.0023
             root zone of a land use below 0.001 set to 0                 0.000        0.0000
             land-use fractions changed between seasons                   0.000        0.0000
             exchange of internal polygons not cancelling                 0.000        0.0000
             total adjustments                                          -49.677       -0.0842
 Closure error (in - out - storage - adjustments)                    -3.20E-012    -5.42E-015    -3.19E-012 % of the inflow
 #

  RUN TOTALS: months 1 to 1    network of 9 internal polygons, area 921875.0 m2
 *************
 WATER                                                                       m3            mm
 In          rain                                                       27656.2        30.000
             field irrigation from the canals (without re-use)         126593.8       137.322
             canal seepage (effective, LcEff)                           16562.5        17.966
             surface inflow onto U land (SiU)                               0.0         0.000
             transition zone inflow from external polygons                773.7         0.839
             aquifer inflow from external polygons                       7729.8         8.385
             deep aquifer inflow (Qinf)                                   260.4         0.282
             total in                                                  179576.4       194.795
 Out         actual evapotranspiration of A land                        55078.1        59.746
             actual evapotranspiration of B land                        35437.5        38.441
             actual evapotranspiration of U land                         8265.7         8.966
             surface runoff and surface drainage                         8390.6         9.102
             subsurface drainage less re-used water (Gd - Gu)           39069.9        42.381
             well discharge less re-used water (Gw - Fw Gw)              9125.0         9.898
             transition zone outflow to external polygons                 802.0         0.870
             aquifer outflow to external polygons                        8851.9         9.602
             deep aquifer outflow (Qout)                                    0.0         0.000
             total out                                                 165020.8       179.006
 Storage     ground water (level change x storage coeff.)               -4015.7        -4.356
             ponded water above the soil surface                            0.0         0.000
             total storage change                                       -4015.7        -4.356
 Adjustments water of a land use below 0.001, left out                      0.0         0.000
             capillary rise taken twice (also as percolation)            1312.6         1.424
             re-used water not added to the root zone                   17281.2        18.746
             semi-confined: transition flow not stored                      0.0         0.000
             exchange of internal polygons not cancelling                 -22.5        -0.024
             total adjustments                                          18571.3        20.145
 Closure error (in - out - storage - adjustments)                    -4.37E-011    -4.74E-014    -2.43E-014 % of the inflow
 Within      seepage up through the semi-confining layer                 -926.1        -1.005

 SALT                                                                         t      dS/m x m
 In          irrigation water on the fields (without re-use)             71.647        0.1214
             surface inflow onto U land (SiU)                             0.000        0.0000
             canal seepage                                               12.304        0.0209
             aquifer inflow from external polygons                       14.841        0.0252
             deep aquifer inflow (Qinf x Cinf)                            1.333        0.0023
             total in                                                   100.126        0.1697
 Out         surface runoff and surface drainage                          6.064        0.0103
             subsurface drainage less re-used water                      76.528        0.1297
             well water less re-used water                               19.927        0.0338
             aquifer outflow to external polygons                        16.998        0.0288
             total out                                                  119.517        0.2026
 Storage     above the soil surface (Zs)                                 47.225        0.0800
             root zone of A land                                         23.564        0.0399
             root zone of B land                                         16.298        0.0276
             root zone of U land                                          3.471        0.0059
             transition zone (no drains)                                -15.932       -0.0270
             transition zone above the drains                           -22.571       -0.0383
             transition zone below the drains                           -25.728       -0.0436
             aquifer                                                      3.958        0.0067
             total storage change                                        30.286        0.0513
 Adjustments surface / root zone exchange unequal                       -48.835       -0.0828
             root zone / transition zone exchange unequal                -0.046       -0.0001
             above / below the drains exchange unequal                    0.027        0.0000
             transition zone / aquifer exchange unequal                   0.009        0.0000
             semi-confining layer seepage, aquifer side only             -1.998       -0.0034
             U root zone change reduced above 16 dS/m                     0.000        0.0000
             repairs: salinity not above 0 set to 0.1 x old               0.000        0.0000
             aquifer after a decrease: geometric mean                    -0.168       -0.0003
             salt of Qinf, not added by the engine                        1.333        0.0023
             root zone of a land use below 0.001 set to 0                 0.000        0.0000
             land-use fractions changed between seasons                   0.000        0.0000
             exchange of internal polygons not cancelling                 0.000        0.0000
             total adjustments                                          -49.677       -0.0842
 Closure error (in - out - storage - adjustments)                    -3.20E-012    -5.42E-015    -3.19E-012 % of the inflow
 #

  PER POLYGON: run totals and the month of the largest closure error
 *************
  Polygon        Water in    Adjustments  Largest closure  % of inflow  Month         Salt in    Adjustments  Largest closure  % of inflow  Month
                       m3             m3               m3                                    t              t                t
        1         40381.2         2155.9       -2.27E-012   -5.63E-015      1          23.658        -10.182       -2.50E-012   -1.05E-011      1
        2         31228.1          209.6       -3.65E-011   -1.17E-013      1          19.912         -6.389        4.27E-013    2.15E-012      1
        3         22998.0         3436.3       -1.05E-011   -4.55E-014      1          15.245         -5.637       -7.20E-013   -4.73E-012      1
        4         21647.8         1550.6       -2.05E-012   -9.45E-015      1          13.985         -5.455       -5.71E-013   -4.08E-012      1
        5         13974.5           99.4       -3.98E-012   -2.85E-014      1           9.310         -3.560        2.69E-013    2.89E-012      1
        6          5149.6          149.4       -4.21E-012   -8.17E-014      1           4.433          0.144       -9.97E-014   -2.25E-012      1
        7         21893.7          131.1       -8.61E-012   -3.93E-014      1          14.980         -4.161       -3.06E-013   -2.05E-012      1
        8         15631.5         1341.4       -5.91E-012   -3.78E-014      1          12.905         -2.619        2.66E-013    2.06E-012      1
        9         22201.7         9520.3        5.46E-012    2.46E-014      1          12.326        -11.818        6.75E-014    5.48E-013      1
 #

